/*
 * Drives HttpClient against servers on the local machine and checks what it sends, what it returns
 * and when its tasks complete. HttpTestServer supplies routes and real HTTP behaviour;
 * RawHttpServer replies with fixed bytes and records requests, for cases where exact text or
 * broken replies matter. Send starts a request, but transfers advance only when the test calls
 * Pump, so most tests go through Run or PumpUntil. A missing or unusable answer comes back as a
 * response with transportError set, while cancelling through a token makes Result throw.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "Platform/Http/HttpClient.h"
#include "support/HttpTestServer.h"
#include "support/LogCapture.h"
#include "support/RawHttpServer.h"

using namespace Platform;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;
using TestSupport::HttpTestServer;
using TestSupport::RawHttpServer;

namespace {

// Owns the server, scheduler and client for one test. Tests that need exact bytes or a client they
// can destroy early create their own beside these.
class HttpClientTest : public ::testing::Test {
protected:
    // Waits on the client's sockets between pumps; the bound only matters when something hangs.
    bool PumpUntil(const std::function<bool()>& done, int rounds = 2000) {
        for (int i = 0; i < rounds && !done(); ++i) {
            client.WaitForActivity(10ms);
            client.Pump();
        }
        // Asks once more after the loop, so a request that finishes in the last round still counts
        // as done.
        return done();
    }

    // Sends one request and pumps until it has finished. On a hang it records a test failure and
    // returns a transport failure, because Result has nothing to give for an unfinished task.
    HttpResponse Run(HttpRequest request, CancellationToken token = {}) {
        auto task = client.Send(std::move(request), token);
        if (!PumpUntil([&] { return task.IsCompleted(); })) {
            ADD_FAILURE() << "request never completed";
            return HttpResponse::TransportFailure("test: never completed");
        }
        return task.Result();
    }

    HttpResponse Get(const std::string& url) { return Run({.url = url}); }

    // The fixture owns the server, so the returned reference lasts until Serve is called again or
    // the test ends. A handler that waits occupies one of the threads, so a test with many waiting
    // handlers must ask for more than the default 8.
    HttpTestServer& Serve(const std::function<void(httplib::Server&)>& routes, std::size_t threads = 8) {
        server = std::make_unique<HttpTestServer>(routes, threads);
        return *server;
    }
    // For handlers that must not answer before the test ends.
    void HoldAnswer() { server->Hold(2s); }

    // Declared first so it stops last: the client's kept connections close before the server waits
    // on them.
    std::unique_ptr<HttpTestServer> server;
    // Declared before the client and therefore destroyed after it, so it still exists while the
    // client completes its remaining tasks.
    Scheduler scheduler;
    HttpClient client;
};

// Content-Length matches the two bytes of "ok", and Connection: close tells the client not to keep
// the connection for another request.
std::string StatusReply(const std::string& statusLine) {
    return statusLine + "\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
}

} // namespace

TEST_F(HttpClientTest, AnswersCarryStatusReasonAndBodyAndNeverThrow) {
    auto& server = Serve([](httplib::Server& s) {
        s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            // A 204 answer has no body by definition, so none is set and the test expects an empty
            // one.
            if (res.status != 204) res.set_content("body " + std::string(req.matches[1]), "text/plain");
        });
    });
    struct Case {
        int status;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {200, "OK"},
        {201, "Created"},
        {204, "No Content"},
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {404, "Not Found"},
        {409, "Conflict"},
        {429, "Too Many Requests"},
        {500, "Internal Server Error"},
        {503, "Service Unavailable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const auto response = Get(server.Url("/status/" + std::to_string(c.status)));
        // The streamed message is evaluated only when the assertion fails, so the empty optional
        // is not dereferenced on success.
        ASSERT_FALSE(response.IsTransportFailure()) << *response.transportError;
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.reason, c.reason);
        EXPECT_EQ(response.body, c.status == 204 ? "" : "body " + std::to_string(c.status));
        // Error statuses such as 404 and 503 are ordinary answers here: they carry their body, and
        // only IsSuccessStatus tells them apart from the 2xx ones.
        EXPECT_EQ(response.IsSuccessStatus(), c.status < 300);
    }
}

TEST_F(HttpClientTest, RedirectIsReturnedNotFollowed) {
    auto& server = Serve([](httplib::Server& s) {
        s.Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/new", 302); });
        s.Get("/new",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("new", "text/plain"); });
    });
    const auto response = Get(server.Url("/old"));
    EXPECT_EQ(response.status, 302);
    EXPECT_EQ(response.reason, "Found");
    // The server sends this header as Location, so the lookup also shows that header names match
    // regardless of case.
    EXPECT_EQ(response.Header("location"), "/new");
}

TEST_F(HttpClientTest, ReasonComesFromTheStatusLineOrTheStandardPhrase) {
    struct Case {
        std::string reply;
        int status;
        std::string reason;
    };
    // The phrase sent by the server wins, even an unusual one. Without one the standard phrase for
    // the code is filled in, so a bare 404 gives "Not Found", while 599 has no standard phrase and
    // stays empty.
    const std::vector<Case> cases = {
        {StatusReply("HTTP/1.1 200 Fine Thanks"), 200, "Fine Thanks"},
        {StatusReply("HTTP/1.1 404"), 404, "Not Found"},
        {StatusReply("HTTP/1.1 599 Odd One"), 599, "Odd One"},
        {StatusReply("HTTP/1.1 599"), 599, ""},
        // Only the final header block counts, not an interim 1xx one.
        {"HTTP/1.1 100 Continue\r\nX-Interim: 1\r\n\r\n" + StatusReply("HTTP/1.1 201 Created"), 201,
         "Created"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        RawHttpServer server(c.reply);
        const auto response = Get(server.Url("/"));
        ASSERT_FALSE(response.IsTransportFailure()) << *response.transportError;
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.reason, c.reason);
        EXPECT_EQ(response.body, "ok");
        // X-Interim belongs to the 100 Continue block, so finding it would mean that headers of
        // the interim answer leaked into the final one.
        EXPECT_FALSE(response.Header("X-Interim"));
    }
}

TEST_F(HttpClientTest, HeadersTravelInTheirOrderBothWays) {
    // The raw reply fixes order, repetition and spacing byte for byte. X-Alpha has two spaces
    // before its value and one after it, which must be trimmed while the space inside stays.
    RawHttpServer server("HTTP/1.1 200 OK\r\nX-Zulu: z\r\nSet-Cookie: a=1\r\nX-Alpha:  spaced value \r\n"
                         "Set-Cookie: b=2\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    const auto response = Run({
        .url = server.Url("/path"),
        .headers = {{"X-Second", "2"}, {"Authorization", "Basic abc"}, {"X-First", "1"}, {"X-Empty", ""}},
    });

    // The two Set-Cookie headers must remain separate entries at their own positions; a map keyed
    // by name would lose both the order and one of the values.
    const HttpHeaders expected = {{"X-Zulu", "z"},       {"Set-Cookie", "a=1"},   {"X-Alpha", "spaced value"},
                                  {"Set-Cookie", "b=2"}, {"Content-Length", "0"}, {"Connection", "close"}};
    EXPECT_EQ(response.headers, expected);

    ASSERT_EQ(server.Requests().size(), 1u);
    const auto request = server.Requests()[0];
    const auto second = request.find("\r\nX-Second: 2\r\n");
    const auto authorization = request.find("\r\nAuthorization: Basic abc\r\n");
    const auto first = request.find("\r\nX-First: 1\r\n");
    const auto empty = request.find("\r\nX-Empty:");
    // A search that fails gives npos, the largest value, so the comparisons below would fail by
    // themselves if one of the first three headers were absent. A missing X-Empty would satisfy
    // the last comparison, hence this check of its own.
    ASSERT_NE(empty, std::string::npos) << request;
    EXPECT_LT(second, authorization);
    EXPECT_LT(authorization, first);
    EXPECT_LT(first, empty);
}

TEST_F(HttpClientTest, MethodsAndBodiesReachTheServer) {
    auto& server = Serve([](httplib::Server& s) {
        // Joins method, content type and body with bars, so one string comparison covers all
        // three. "PATCH||patch" therefore also shows that the client adds no Content-Type of its
        // own.
        const auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + "|" + req.get_header_value("Content-Type") + "|" + req.body,
                            "text/plain");
        };
        // There is no route for HEAD because httplib answers it through the GET one and leaves out
        // the body, so that case expects status 200 and an empty echo.
        s.Get("/echo", echo);
        s.Post("/echo", echo);
        s.Put("/echo", echo);
        s.Patch("/echo", echo);
        s.Delete("/echo", echo);
    });
    struct Case {
        HttpMethod method;
        HttpHeaders headers;
        std::string body;
        std::string echoed;
    };
    const std::vector<Case> cases = {
        {HttpMethod::Get, {}, "", "GET||"},
        {HttpMethod::Post,
         {{"Content-Type", "application/json"}},
         R"({"user_id":"u"})",
         R"(POST|application/json|{"user_id":"u"})"},
        {HttpMethod::Post, {}, "", "POST||"},
        {HttpMethod::Put, {{"Content-Type", "text/plain"}}, "put body", "PUT|text/plain|put body"},
        {HttpMethod::Patch, {}, "patch", "PATCH||patch"},
        {HttpMethod::Delete, {}, "", "DELETE||"},
        {HttpMethod::Head, {}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.method)) + " " + c.body);
        const auto response =
            Run({.method = c.method, .url = server.Url("/echo"), .headers = c.headers, .body = c.body});
        ASSERT_FALSE(response.IsTransportFailure()) << *response.transportError;
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body, c.echoed);
    }
}

TEST_F(HttpClientTest, EscapedDotSegmentsReachTheServerAsWrittenWhereBareOnesCollapse) {
    // One server takes all three requests and keeps adding to its list, so each round compares the
    // count with the one before it and looks at the last entry.
    RawHttpServer server(StatusReply("HTTP/1.1 200 OK"));
    struct Case {
        std::string path;
        std::string requestLine;
    };
    // The space that ends each expected line marks the end of the path. Without it, "/%2E" would
    // also match a request for "/%2E%2E". The bare ".." removes the segment before it, leaving
    // "/user/u1/".
    for (const Case& c : {Case{"/user/u1/detailed_element/%2E%2E", "GET /user/u1/detailed_element/%2E%2E "},
                          Case{"/user/u1/detailed_element/%2E", "GET /user/u1/detailed_element/%2E "},
                          Case{"/user/u1/detailed_element/..", "GET /user/u1/ "}}) {
        const auto before = server.Requests().size();
        EXPECT_EQ(Get(server.Url(c.path)).status, 200) << c.path;
        ASSERT_EQ(server.Requests().size(), before + 1) << c.path;
        EXPECT_TRUE(server.Requests().back().starts_with(c.requestLine)) << server.Requests().back();
    }
}

TEST_F(HttpClientTest, LargeBodyIsSentWithoutWaitingForContinue) {
    RawHttpServer server(StatusReply("HTTP/1.1 200 OK"));
    // HTTP clients may announce a large upload with Expect: 100-continue and pause for an interim
    // answer. These 100000 bytes must follow the headers directly.
    const std::string body(100000, 'x');
    const auto response = Run({.method = HttpMethod::Post, .url = server.Url("/up"), .body = body});
    EXPECT_EQ(response.status, 200);
    ASSERT_EQ(server.Requests().size(), 1u);
    const auto request = server.Requests()[0];
    EXPECT_THAT(request, Not(HasSubstr("Expect:")));
    EXPECT_TRUE(request.ends_with("\r\n\r\n" + body));
}

TEST_F(HttpClientTest, NoAnswerIsATransportFailureNotAStatus) {
    // The probe is destroyed when the lambda returns, which leaves a port number that was valid a
    // moment ago but has no listener any more.
    const int closedPort = [] {
        RawHttpServer probe("");
        return probe.Port();
    }();
    struct Case {
        std::string name;
        // An empty string and no value are different cases: with "" a server accepts the
        // connection and closes it without a word, with nullopt there is no server to connect to.
        std::optional<std::string> reply; // none: nobody listens
    };
    const std::vector<Case> cases = {
        {"hangs up without answering", ""},
        {"answers with nonsense", "this is not http\r\n\r\n"},
        {"answers half a body", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort"},
        {"refuses the connection", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<RawHttpServer> server;
        if (c.reply) server.emplace(*c.reply);
        const auto url = server ? server->Url("/x") : "http://127.0.0.1:" + std::to_string(closedPort) + "/x";
        const auto response = Get(url);
        ASSERT_TRUE(response.IsTransportFailure());
        EXPECT_FALSE(response.transportError->empty());
        // In the half-body case the status line and headers had already arrived, but only 5 of the
        // 100 announced bytes followed. The client must drop that partial answer, so nobody takes
        // the 200 for a success.
        EXPECT_EQ(response.status, 0);
        EXPECT_TRUE(response.reason.empty());
        EXPECT_TRUE(response.headers.empty());
        EXPECT_TRUE(response.body.empty());
    }
}

TEST_F(HttpClientTest, SlowServerRunsIntoTheTimeout) {
    auto& server = Serve([this](httplib::Server& s) {
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // The handler is held for up to 2 seconds, well past the 200 ms timeout of the
            // request, so "late" cannot arrive in time.
            HoldAnswer();
            res.set_content("late", "text/plain");
        });
    });
    const auto response = Run({.url = server.Url("/slow"), .timeout = 200ms});
    ASSERT_TRUE(response.IsTransportFailure());
    EXPECT_THAT(*response.transportError, HasSubstr("timed out"));
    EXPECT_EQ(response.status, 0);
}

TEST_F(HttpClientTest, TwentyRequestsAreInFlightAtOnce) {
    constexpr int Count = 20;
    struct Meeting {
        std::mutex mutex;
        std::condition_variable allThere;
        int arrived = 0;
    };
    // Shared ownership keeps the meeting alive for the handlers, which run on the server's threads
    // and hold their own copies of the pointer.
    auto meeting = std::make_shared<Meeting>();
    // Each answer waits until all requests have reached the server, so a client that sends them one
    // after another never sees "together".
    auto& server = Serve(
        [meeting](httplib::Server& s) {
            s.Get("/together", [meeting](const httplib::Request& req, httplib::Response& res) {
                // Waiting on the condition releases this lock, so the other handlers can get in
                // and be counted. Each waiting request also blocks a server thread, which is why
                // the server gets Count + 4 of them; with the default 8 the meeting could never
                // fill up.
                std::unique_lock lock(meeting->mutex);
                ++meeting->arrived;
                meeting->allThere.notify_all();
                // The 5 second limit turns a client that sends one at a time into an "alone"
                // answer and a failed comparison, where an unlimited wait would hang the test.
                const bool together =
                    meeting->allThere.wait_for(lock, 5s, [&] { return meeting->arrived >= Count; });
                res.set_content(req.get_param_value("i") + (together ? " together" : " alone"), "text/plain");
            });
        },
        Count + 4);

    std::vector<Task<HttpResponse>> tasks;
    for (int i = 0; i < Count; ++i)
        tasks.push_back(client.Send({.url = server.Url("/together?i=" + std::to_string(i))}));
    // Requests count as in flight from Send on, before the first pump.
    EXPECT_EQ(client.InFlight(), static_cast<std::size_t>(Count));
    ASSERT_TRUE(PumpUntil([&] {
        return std::all_of(tasks.begin(), tasks.end(), [](const auto& t) { return t.IsCompleted(); });
    }));
    for (int i = 0; i < Count; ++i)
        EXPECT_EQ(tasks[i].Result().body, std::to_string(i) + " together");
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpClientTest, ConnectionIsReusedForTheNextRequest) {
    auto& server = Serve([](httplib::Server& s) {
        s.Get("/port", [](const httplib::Request& req, httplib::Response& res) {
            // The server sees the client's own port here. A new connection would normally come
            // from another port, so equal bodies mean both requests used the same one.
            res.set_content(std::to_string(req.remote_port), "text/plain");
        });
    });
    const auto first = Get(server.Url("/port"));
    const auto second = Get(server.Url("/port"));
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body, second.body);
}

TEST_F(HttpClientTest, SizeLimitTurnsALargerBodyIntoATransportFailure) {
    const std::string content(1000, 'p');
    auto& server = Serve([content](httplib::Server& s) {
        s.Get("/sized", [content](const httplib::Request&, httplib::Response& res) {
            res.set_content(content, "image/png");
        });
        s.Get("/chunked", [content](const httplib::Request&, httplib::Response& res) {
            // A chunked answer does not announce its length, so the client can enforce the limit
            // only by counting what arrives. The /sized route states its 1000 bytes up front.
            res.set_chunked_content_provider("image/png",
                                             [content](std::size_t offset, httplib::DataSink& sink) {
                                                 if (offset >= content.size()) {
                                                     sink.done();
                                                 } else {
                                                     // The provider is called with offsets 0, 100 and so
                                                     // on up to 900, and at 1000 it reports the end. The
                                                     // content length must stay a multiple of 100, or the
                                                     // last write would read past the end of the string.
                                                     sink.write(content.data() + offset, 100);
                                                 }
                                                 return true;
                                             });
        });
    });
    struct Case {
        std::string path;
        std::size_t limit;
        bool fits;
    };
    // The limit itself is still allowed: 1000 bytes fit into 1000 but not into 999.
    const std::vector<Case> cases = {
        {"/sized", 1000, true}, {"/sized", 999, false}, {"/chunked", 1000, true}, {"/chunked", 999, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " " + std::to_string(c.limit));
        const auto response = Run({.url = server.Url(c.path), .maxResponseBytes = c.limit});
        if (c.fits) {
            ASSERT_FALSE(response.IsTransportFailure()) << *response.transportError;
            EXPECT_EQ(response.body, content);
        } else {
            ASSERT_TRUE(response.IsTransportFailure());
            EXPECT_THAT(*response.transportError, HasSubstr("larger than " + std::to_string(c.limit)));
            EXPECT_TRUE(response.body.empty());
        }
    }
}

TEST_F(HttpClientTest, CancellationAbortsOnlyThatTransfer) {
    // Counts the /fast requests that reach the server. It is atomic because the handler increments
    // it on a server thread while the test reads it.
    auto served = std::make_shared<std::atomic<int>>(0);
    auto& server = Serve([this, served](httplib::Server& s) {
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            HoldAnswer();
            res.set_content("late", "text/plain");
        });
        s.Get("/fast", [served](const httplib::Request&, httplib::Response& res) {
            ++*served;
            res.set_content("fast", "text/plain");
        });
    });

    CancellationTokenSource cancel;
    auto slow = client.Send({.url = server.Url("/slow")}, cancel.Token());
    auto fast = client.Send({.url = server.Url("/fast")});
    // A few pumps let both transfers get going, so that the cancellation has a running one to
    // abort.
    for (int i = 0; i < 5; ++i)
        client.Pump();
    cancel.Cancel();
    // There is no pump between Cancel and this check, so the cancellation itself has to complete
    // the task.
    ASSERT_TRUE(slow.IsCompleted());
    EXPECT_THROW(slow.Result(), OperationCanceledException);
    // The fast one may already be answered on a quick loopback; if not, it is the one left.
    EXPECT_EQ(client.InFlight(), fast.IsCompleted() ? 0u : 1u);
    ASSERT_TRUE(PumpUntil([&] { return fast.IsCompleted(); }));
    EXPECT_EQ(fast.Result().body, "fast");

    // The token is already cancelled, so Send hands back a finished task and starts nothing. The
    // count of 1 at the end confirms that this request never reached the server.
    auto never = client.Send({.url = server.Url("/fast")}, cancel.Token());
    ASSERT_TRUE(never.IsCompleted());
    EXPECT_THROW(never.Result(), OperationCanceledException);
    EXPECT_EQ(client.InFlight(), 0u);
    EXPECT_EQ(served->load(), 1);
}

namespace {
// Filled in by SendInTurn through a pointer, so it must stay alive until that coroutine has
// finished.
struct Outcome {
    int completed = 0;
    std::thread::id thread;
    std::optional<std::string> transportError;
};

// Sends one after another, each from the previous one's continuation.
Task<> SendInTurn(HttpClient* client, HttpRequest request, int times, Outcome* outcome) {
    for (int i = 0; i < times; ++i) {
        // The request is a by-value parameter and so lives in the coroutine frame, where it can be
        // sent again in each round. The client is a bare pointer and must exist whenever a round
        // begins. A transport failure arrives as a normal response, so the lines below run for it
        // too.
        auto response = co_await client->Send(request);
        ++outcome->completed;
        outcome->thread = std::this_thread::get_id();
        outcome->transportError = response.transportError;
    }
}
} // namespace

TEST_F(HttpClientTest, AwaiterResumesOnTheMainThreadAndMaySendAgain) {
    auto& server = Serve([](httplib::Server& s) {
        s.Get("/",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
    });
    Outcome outcome;
    auto task = SendInTurn(&client, {.url = server.Url("/")}, 3, &outcome);
    // Nothing has been pumped yet, so no answer can have been handled.
    EXPECT_EQ(outcome.completed, 0);
    ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    EXPECT_EQ(outcome.completed, 3);
    // The test thread is the one that pumps, so continuations may use its data without locking.
    EXPECT_EQ(outcome.thread, std::this_thread::get_id());
    EXPECT_FALSE(outcome.transportError);
}

TEST_F(HttpClientTest, DestroyingTheClientCompletesWhatIsInFlight) {
    auto& server = Serve([this](httplib::Server& s) {
        s.Get("/slow", [this](const httplib::Request&, httplib::Response&) { HoldAnswer(); });
    });
    // The optional lets the test destroy this client at a chosen moment, while the fixture's
    // client stays untouched.
    std::optional<HttpClient> owned(std::in_place);
    Outcome outcome;
    // One round only: the continuation runs while the client is being destroyed, and a second
    // round would send on that same client.
    auto task = SendInTurn(&*owned, {.url = server.Url("/slow")}, 1, &outcome);
    for (int i = 0; i < 5; ++i)
        owned->Pump();
    // Destruction must finish the pending task, or the coroutine would wait for ever. It receives
    // a response marked "cancelled" here, not the OperationCanceledException that a cancelled
    // token gives.
    owned.reset();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(outcome.completed, 1);
    EXPECT_EQ(outcome.transportError, "cancelled");
}

TEST_F(HttpClientTest, LogNamesMethodAndPathButNeverHeadersOrQuery) {
    TestSupport::LogCapture log;
    // The logger is shared with the other tests, so its level is remembered and put back after the
    // requests. Debug is switched on to have the more detailed lines checked as well.
    const auto level = Log::Logger()->level();
    Log::Logger()->set_level(spdlog::level::debug);
    RawHttpServer answering(StatusReply("HTTP/1.1 200 OK"));
    RawHttpServer hangingUp("");
    // Both header values and the query contain the word "secret", so a single search over the
    // captured lines finds a leak of any of them.
    const HttpHeaders headers = {{"Authorization", "Basic secret-credential"}, {"User-Id", "user-secret"}};
    Run({.url = answering.Url("/items/list?token=query-secret"), .headers = headers});
    // A request that fails may be logged by a different path than an answered one, so both kinds
    // are sent.
    Run({.method = HttpMethod::Post, .url = hangingUp.Url("/fail?token=query-secret"), .headers = headers});
    Log::Logger()->set_level(level);

    EXPECT_TRUE(log.Contains("GET /items/list"));
    EXPECT_TRUE(log.Contains("POST /fail"));
    for (const auto& line : log.Lines()) {
        EXPECT_THAT(line, Not(HasSubstr("secret"))) << line;
    }
}
