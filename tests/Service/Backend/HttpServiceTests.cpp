/*
 * Drives HttpService against a scripted transport: a test queues answers, sends a request, then
 * reads the finished task and the requests the transport recorded. The typed Send turns an answer
 * into a record or an exception and waits between retries, and the tests step through those waits
 * by advancing the fixture's runtime. The untyped Send repeats at once and hands back the last
 * answer it got. Loops that count requests on a shared fixture clear the recorded ones before each
 * case. The address and credential live in a context shared by the service instances built on it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "Platform/Scene/ApplicationInfo.h"
#include "Service/Backend/Dto/ElementDto.h"
#include "Service/Backend/Exceptions/BlueprintNotNeededException.h"
#include "Service/Backend/Exceptions/ElementNotFoundException.h"
#include "Service/Backend/Exceptions/NoHintForElementException.h"
#include "Service/Backend/Exceptions/NotEnoughEnergyException.h"
#include "Service/Backend/Exceptions/NotEnoughGoldException.h"
#include "Service/Backend/HttpService.h"
#include "support/BackendClientFixture.h"
#include "support/LogCapture.h"

using namespace Platform;
using TestSupport::Answer;
using TestSupport::TransportFailure;

namespace {

std::string ErrorBody(const std::string& status) {
    // The status is pasted in without escaping, so it must hold no quotes or backslashes.
    // ErrorBody("x") gives {"detail":{"status":"x","message":"explained"}}.
    return R"({"detail":{"status":")" + status + R"(","message":"explained"}})";
}

// The error a finished task ended with: its type and message; none when it succeeded.
struct Outcome {
    // Empty means success, so a test has to assert that it is set before dereferencing it.
    std::optional<std::type_index> type;
    std::string message;
};

// Catching by reference keeps the thrown object's dynamic type, so typeid(e) names the most
// derived class. Comparisons are therefore exact: a subclass of HttpError does not count as
// HttpError. Something thrown that is not a std::exception passes straight through.
template <class T> Outcome OutcomeOf(Task<T>& task) {
    try {
        task.Result();
        return {};
    } catch (const std::exception& e) {
        return {std::type_index(typeid(e)), e.what()};
    }
}

// Keeps the order and any duplicates of the stored headers, so comparing the result with a list
// checks the order as well as the set.
std::vector<std::string> HeaderNames(const HttpRequest& request) {
    std::vector<std::string> names;
    for (const auto& [name, value] : request.headers)
        names.push_back(name);
    return names;
}

// The match is case-sensitive and the first hit wins. The marker keeps a missing header apart from
// one that is present but empty, and lets both be compared as plain strings.
std::string HeaderValue(const HttpRequest& request, const std::string& name) {
    for (const auto& [n, value] : request.headers)
        if (n == name) return value;
    return "(absent)";
}

struct HttpServiceTest : ::testing::Test {
    TestSupport::BackendClientFixture f;
    // Built from f.context, so it has to be declared after f; members are constructed in
    // declaration order.
    HttpService http{f.context};
};

} // namespace

TEST_F(HttpServiceTest, Status500IsRetriedAfterOneSecondWithIdenticalRequests) {
    f.transport->Queue({Answer(500, "busy"), Answer(500, "busy"), Answer(200, R"({"elem_name":"Steam"})")});
    f.SignIn();
    HttpRequest request = HttpService::Post(http.GetUrl("merge"), ElementDto{});
    auto task = http.Send<ElementDto>(std::move(request));

    ASSERT_EQ(f.transport->requests.size(), 1u);
    // 0.95 s is still short of the one-second wait; the next 0.1 s brings the total to 1.05 s and
    // lets the second attempt out.
    f.runtime.Advance(0.95);
    EXPECT_EQ(f.transport->requests.size(), 1u) << "the retry waits one second of frame time";
    f.runtime.Advance(0.1);
    EXPECT_EQ(f.transport->requests.size(), 2u);
    EXPECT_FALSE(task.IsCompleted());
    // Covers the second wait, after which the third attempt receives the 200.
    f.runtime.Advance(1.0);
    ASSERT_TRUE(task.IsCompleted());
    const auto answer = task.Result();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->elem_name, "Steam");

    // The request was moved into Send, so the repeats are made from what Send kept. Comparing with
    // the first attempt shows that no retry drops the body or adds a header twice.
    ASSERT_EQ(f.transport->requests.size(), 3u);
    for (const auto& sent : f.transport->requests) {
        EXPECT_EQ(sent.method, HttpMethod::Post);
        EXPECT_EQ(sent.url, "https://backend.test/merge");
        EXPECT_EQ(sent.body, f.transport->requests[0].body);
        EXPECT_EQ(sent.headers, f.transport->requests[0].headers);
    }
}

TEST_F(HttpServiceTest, ErrorAnswersMapToTheBackendErrorsOrAStatusMessage) {
    struct Case {
        int status;
        std::string body;
        std::type_index expected;
        std::string message; // checked when not empty
    };
    // Expected wherever the status and the body together match none of the specific errors.
    const std::type_index general = typeid(HttpError);
    // A specific error needs both the right status and the exact text: element_not_found under 409
    // stays general, and so does Lack_Of_Energy with its capitals. The general message joins
    // status name, body, path and reason phrase with " \n ". An empty body leaves two spaces
    // between the line breaks, and 418, which has no name here, shows its number and an empty
    // reason.
    const std::vector<Case> cases = {
        {400, ErrorBody("lack_of_energy"), typeid(NotEnoughEnergyException), ""},
        {400, ErrorBody("not_enough_gold"), typeid(NotEnoughGoldException), ""},
        {404, ErrorBody("no_hint_for_element"), typeid(NoHintForElementException), ""},
        {404, ErrorBody("element_not_found"), typeid(ElementNotFoundException), ""},
        {400, ErrorBody("blueprint_not_needed_for_element"), typeid(BlueprintNotNeededException), ""},
        {409, ErrorBody("element_not_found"), general,
         "Status code: Conflict \n " + ErrorBody("element_not_found") + " \n /common_config \n Conflict"},
        {400, ErrorBody("Lack_Of_Energy"), general, ""},
        {400, ErrorBody("something_else"), general, ""},
        {400, R"({"detail":null})", general, ""},
        {404, "", general, "Status code: NotFound \n  \n /common_config \n Not Found"},
        {400, "<html>Bad Request</html>", general,
         "Status code: BadRequest \n <html>Bad Request</html> \n /common_config \n Bad Request"},
        {401, ErrorBody("unauthorized"), general, ""},
        {429, "", general, "Status code: TooManyRequests \n  \n /common_config \n Too Many Requests"},
        {503, "", general, "Status code: ServiceUnavailable \n  \n /common_config \n Service Unavailable"},
        {425, "", general, "Status code: TooEarly \n  \n /common_config \n Too Early"},
        {418, "teapot", general, "Status code: 418 \n teapot \n /common_config \n "},
        {302, "", general, "Status code: Found \n  \n /common_config \n Found"},
    };
    for (const auto& c : cases) {
        // The count at the end of the loop must cover this case alone.
        f.transport->requests.clear();
        f.transport->Queue({Answer(c.status, c.body)});
        auto task = http.Send<ElementDto>(HttpService::Get(http.GetUrl("common_config")));
        ASSERT_TRUE(task.IsCompleted()) << c.status << " " << c.body << ": no retry, no wait";
        const Outcome outcome = OutcomeOf(task);
        ASSERT_TRUE(outcome.type) << c.status << " " << c.body;
        EXPECT_EQ(*outcome.type, c.expected) << c.status << " " << c.body << ": " << outcome.message;
        if (!c.message.empty()) {
            EXPECT_EQ(outcome.message, c.message);
        }
        // The credential travels in the Authorization header, and the error text must not repeat
        // it.
        EXPECT_EQ(outcome.message.find(f.Credential), std::string::npos);
        EXPECT_EQ(f.transport->requests.size(), 1u) << c.status;
    }
}

TEST_F(HttpServiceTest, FailuresOnEveryAttemptEndAfterThreeWaits) {
    struct Case {
        std::vector<HttpResponse> answers;
        std::string message;
    };
    // The message describes the last answer received, not the last attempt: after a 500 "kept" and
    // two transport failures it still quotes "kept". "Response is null" appears when no attempt
    // got an answer at all.
    const std::vector<Case> cases = {
        {{TransportFailure(), TransportFailure(), TransportFailure()}, "Response is null"},
        {{Answer(500, "first"), Answer(500, "last")}, // the fallback stays 500 below
         "Status code: InternalServerError \n last \n /merge \n Internal Server Error"},
        {{Answer(500, "kept"), TransportFailure(), TransportFailure()},
         "Status code: InternalServerError \n kept \n /merge \n Internal Server Error"},
    };
    // The second case queues two answers for three attempts, so its third attempt draws this one.
    f.transport->fallback = Answer(500, "last");
    for (const auto& c : cases) {
        f.transport->requests.clear();
        // Drops queued answers as well, so that nothing unused by one case can feed the next.
        f.transport->responses.clear();
        f.transport->Queue(c.answers);
        auto task = http.Send<ElementDto>(HttpService::Post(http.GetUrl("merge")));
        // Attempts go out at about 0, 1 and 2 s, so three are recorded by 2.95 s. The wait after
        // the third ends at about 3 s, and the next 0.1 s passes it.
        f.runtime.Advance(2.95);
        EXPECT_EQ(f.transport->requests.size(), 3u);
        EXPECT_FALSE(task.IsCompleted()) << "the third failure is followed by a wait too";
        f.runtime.Advance(0.1);
        ASSERT_TRUE(task.IsCompleted());
        const Outcome outcome = OutcomeOf(task);
        ASSERT_TRUE(outcome.type);
        EXPECT_EQ(*outcome.type, std::type_index(typeid(HttpError)));
        EXPECT_EQ(outcome.message, c.message);
    }
}

TEST_F(HttpServiceTest, SuccessBodiesAreReadAsTheRecord) {
    struct Case {
        std::string body;
        bool record;
        bool fails;
    };
    // Empty, blank and null bodies succeed without a record. Member names match regardless of case
    // and unknown members are skipped, so ELEM_NAME fills elem_name. An array is valid JSON but
    // not a record, so it fails just as broken text does.
    const std::vector<Case> cases = {
        {"", false, false},        {" \n", false, false},
        {"null", false, false},    {R"({"ELEM_NAME":"Fire","unknown":1})", true, false},
        {"not json", false, true}, {"[1,2]", false, true},
    };
    for (const auto& c : cases) {
        f.transport->Queue({Answer(200, c.body)});
        auto task = http.Send<ElementDto>(HttpService::Get(http.GetUrl("x")));
        ASSERT_TRUE(task.IsCompleted());
        if (c.fails) {
            const Outcome outcome = OutcomeOf(task);
            ASSERT_TRUE(outcome.type) << c.body;
            // The exact type keeps a body that cannot be read apart from an HttpError, which
            // stands for a refused or failed request.
            EXPECT_EQ(*outcome.type, std::type_index(typeid(std::runtime_error)))
                << "a reading error, " << c.body;
            // Result() would throw again below, so a failing case stops here.
            continue;
        }
        const auto answer = task.Result();
        EXPECT_EQ(answer.has_value(), c.record) << c.body;
        if (answer) {
            EXPECT_EQ(answer->elem_name, "Fire");
        }
    }
}

TEST_F(HttpServiceTest, HeadersInTheirOrderWithUserIdAndAppCheckOnlyWhenKnown) {
    struct Case {
        bool signedIn;
        std::string appCheck;
        std::vector<std::string> names;
    };
    // The optional headers have fixed places: the app check token follows Authorization, and
    // User-Id comes just before App-Version.
    const std::vector<Case> cases = {
        {false, "", {"Authorization", "App-Version", "Platform"}},
        {false, "attest", {"Authorization", "X-Firebase-AppCheck", "App-Version", "Platform"}},
        {true, "", {"Authorization", "User-Id", "App-Version", "Platform"}},
        {true, "attest", {"Authorization", "X-Firebase-AppCheck", "User-Id", "App-Version", "Platform"}},
    };
    for (const auto& c : cases) {
        // Sign-in and token would carry over from case to case, so each one gets its own fixture
        // and a service on that fixture's context.
        TestSupport::BackendClientFixture fresh;
        if (c.signedIn) fresh.SignIn();
        if (!c.appCheck.empty()) fresh.SetAppCheckToken(c.appCheck);
        HttpService service(fresh.context);
        // No answer is queued and the task's result is not read; the recorded request is all that
        // matters here.
        auto task = service.Send<ElementDto>(HttpService::Get(service.GetUrl("common_config")));
        ASSERT_EQ(fresh.transport->requests.size(), 1u);
        const HttpRequest& sent = fresh.transport->requests[0];
        EXPECT_EQ(HeaderNames(sent), c.names) << c.signedIn << " " << c.appCheck;
        EXPECT_EQ(HeaderValue(sent, "Authorization"), std::string("Basic ") + fresh.Credential);
        EXPECT_EQ(HeaderValue(sent, "App-Version"), ApplicationInfo::Version());
        EXPECT_EQ(HeaderValue(sent, "Platform"), ApplicationInfo::PlatformName());
        // CurrentUser() is dereferenced only for a signed-in case.
        const std::string userId = c.signedIn ? fresh.auth->CurrentUser()->UserId : "(absent)";
        EXPECT_EQ(HeaderValue(sent, "User-Id"), userId);
        EXPECT_EQ(HeaderValue(sent, "X-Firebase-AppCheck"), c.appCheck.empty() ? "(absent)" : c.appCheck);
    }
}

TEST_F(HttpServiceTest, JsonBodiesGoOutCompactWithTheirContentType) {
    ElementDto body;
    // The space inside the value has to survive: compact output drops spacing between tokens, not
    // within strings.
    body.elem_name = "Ice Cream";
    auto task = http.Send<ElementDto>(HttpService::Post(http.GetUrl("merge"), body));
    // at(0) throws when nothing was sent, which fails the test instead of reading past the end.
    const HttpRequest& sent = f.transport->requests.at(0);
    EXPECT_EQ(sent.body, Json::Write(body));
    EXPECT_EQ(HeaderNames(sent).back(), "Content-Type");
    EXPECT_EQ(HeaderValue(sent, "Content-Type"), "application/json; charset=utf-8");
}

TEST_F(HttpServiceTest, UntypedSendRepeatsAtOnceAndReturnsTheLastAnswer) {
    struct Case {
        std::vector<HttpResponse> answers;
        std::size_t attempts;
        std::optional<int> status;
    };
    // Unlike the typed Send, this one repeats a 404 too. A transport failure does not erase an
    // earlier answer, so 404 followed by two failures returns the 404. Without any answer the
    // result is empty, not an exception.
    const std::vector<Case> cases = {
        {{Answer(503), Answer(503), Answer(503, "third")}, 3, 503},
        {{Answer(503), Answer(200)}, 2, 200},
        {{Answer(404), TransportFailure(), TransportFailure()}, 3, 404},
        {{TransportFailure(), TransportFailure(), TransportFailure()}, 3, std::nullopt},
    };
    for (const auto& c : cases) {
        f.transport->requests.clear();
        f.transport->responses.clear();
        f.transport->Queue(c.answers);
        auto task = http.Send(HttpService::Post(http.GetUrl("rate_element")));
        ASSERT_TRUE(task.IsCompleted()) << "no waits between the attempts";
        const auto last = task.Result();
        EXPECT_EQ(f.transport->requests.size(), c.attempts);
        ASSERT_EQ(last.has_value(), c.status.has_value());
        if (last) {
            EXPECT_EQ(last->status, *c.status);
        }
    }
    // The loop compares status codes, which are equal for three 503s; the body shows that the
    // third answer is the one returned.
    f.transport->Queue({Answer(503), Answer(503), Answer(503, "third")});
    auto task = http.Send(HttpService::Post(http.GetUrl("rate_element")));
    EXPECT_EQ(task.Result()->body, "third");
}

TEST_F(HttpServiceTest, InitReadsTheSharedSettingsOnceAndNeverLogsTheCredential) {
    TestSupport::LogCapture log;
    EXPECT_EQ(http.GetUrl("common_config"), "https://backend.test/common_config");

    // A later remote value does not reach the client in this run, through any instance.
    f.remoteConfig->SetDefaultsAsync({{"BaseUrl", "https://elsewhere/"}, {"Token", "other"}}).Result();
    // Shares f.context with http, so its Init finds the settings already read and keeps the first
    // address.
    HttpService second(f.context);
    auto init = second.Init();
    init.Result();
    EXPECT_EQ(second.GetUrl("merge"), "https://backend.test/merge");

    // Makes every attempt fail, so that the whole retry path runs while the log is captured; 3.1 s
    // passes all three waits.
    f.transport->fallback = TransportFailure();
    auto task = second.Send<ElementDto>(HttpService::Post(second.GetUrl("merge")));
    f.runtime.Advance(3.1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(OutcomeOf(task).message, "Response is null");
    EXPECT_FALSE(log.Contains(f.Credential));
}

TEST(HttpServiceContext, BeforeInitAddressesAreBarePaths) {
    TestSupport::BackendClientFixture f;
    // Built by hand because the fixture's own context already has its address. Until Init runs the
    // base is empty; afterwards it ends in a slash, which is why paths are passed without a
    // leading one.
    HttpServiceContext fresh(f.transport, f.remoteConfigService, f.firebaseService, f.auth);
    EXPECT_FALSE(fresh.IsInitialized());
    EXPECT_EQ(fresh.BaseUrl(), "");
    fresh.Init();
    EXPECT_EQ(fresh.BaseUrl(), "https://backend.test/");
}
