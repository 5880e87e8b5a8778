/*
 * Checks the requests the backend services send and how they turn answers into records, exceptions
 * or plain true and false, using a scripted transport in place of a network. A test queues answers
 * on the transport, calls a service and then looks at the recorded requests or at the task's
 * result. The services share the fixture's transport and user service, so changing the id or the
 * queue there affects them all. Tests that loop over cases have to clear what the previous case
 * left behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Http/Url.h"
#include "Service/Backend/CatalogBackendService.h"
#include "Service/Backend/CollectBackendService.h"
#include "Service/Backend/CommonBackendService.h"
#include "Service/Backend/ElementsBackendService.h"
#include "Service/Backend/Exceptions/NotEnoughEnergyException.h"
#include "Service/Backend/Exceptions/NotEnoughGoldException.h"
#include "Service/Backend/MergeBackendService.h"
#include "support/BackendClientFixture.h"

using namespace Platform;
using TestSupport::Answer;
using TestSupport::TransportFailure;

namespace {

// Turns a task with any result into a plain Task<>, so that calls with different answer types fit
// into one table. The result is dropped, but an exception still passes through co_await and
// reaches the caller's Result(). Taking the task by value keeps it alive in the coroutine.
template <class T> Task<> Discard(Task<T> task) {
    co_await task;
}

struct Services {
    // Every service gets an AuthorizeHttpService of its own from the same fixture, so all requests
    // end up in one transport, in the order they were made.
    explicit Services(TestSupport::BackendClientFixture& f)
        : merge(f.MakeAuthorizeHttpService()), elements(f.MakeAuthorizeHttpService()),
          common(f.MakeAuthorizeHttpService()), collect(f.MakeAuthorizeHttpService()),
          catalog(f.MakeAuthorizeHttpService(), f.userService) {}
    MergeBackendService merge;
    ElementsBackendService elements;
    CommonBackendService common;
    CollectBackendService collect;
    CatalogBackendService catalog;
};

// Builds an equal reward on each call, so its JSON text can be compared with the body of a request
// made from another copy.
RewardDto SignedReward() {
    RewardDto reward;
    reward.reward_source = "custom_offer";
    reward.reward_id = "gift-1";
    SkuDto sku;
    sku.sku_type = "gold";
    sku.amount = 5;
    // Nested objects and lists without a type of their own: they have to come through the record
    // unchanged.
    sku.metadata = Json::Value::parse(R"({"nested":{"list":[1,{"deep":true}]}})");
    reward.skus = std::vector<SkuDto>{sku};
    return reward;
}

struct BackendServicesTest : ::testing::Test {
    // The services exist already when this runs. They still use "u1", because the id is read from
    // the shared user service at the time of a call.
    BackendServicesTest() { f.userService->userId = "u1"; }
    TestSupport::BackendClientFixture f;
    // Must stay below f, since it is initialized from it.
    Services s{f};
};

} // namespace

TEST_F(BackendServicesTest, EachOperationSendsItsMethodAddressAndBody) {
    struct Case {
        std::string name;
        // Called in the loop below, so building the table sends nothing. The lambdas capture by
        // reference, which holds because the records above outlive the table.
        std::function<Task<>()> call;
        HttpMethod method;
        std::string address; // after the base address
        std::string body;
    };
    RateElementDto rating;
    rating.user_id = "u1";
    rating.elem_name = "Ice Cream";
    rating.like = true;
    rating.review = "";
    ElementDifferenceRequestDto since;
    // The ticks are steps of 100 ns: 1234560 of them are 0.123456 seconds, the fraction expected
    // in the address. This time is form-encoded, with + for the blank and %3a for the colon,
    // unlike element names, where a blank becomes %20 and the hex digits are capitals.
    since.new_or_changed_elements_since = DateTime::FromParts(2024, 5, 5, 12, 30, 45, Ticks{1234560});
    since.limit = 100;
    CollectRequestDto toCollect;
    toCollect.user_id = "u1";
    toCollect.to_collect = std::vector<RewardDto>{SignedReward()};
    PurchaseRequestDto purchase;
    purchase.user_id = "u1";
    purchase.product_id = "gold_small";
    purchase.transaction_id = "gift";
    // Made by the same writer as the bodies, so comparing with it cannot show that the metadata is
    // right. The last check of this test does that with literal text.
    const std::string reward = Json::Write(SignedReward());

    // For paging, nullopt leaves last_elem_name out, while "" sends it with an empty value. In a
    // path, a name made of just one or two dots is escaped as %2E or %2E%2E, because such a
    // segment would otherwise mean the current or parent folder. Three dots have no such meaning
    // and stay as they are.
    const std::vector<Case> cases = {
        {"merge without expected element",
         [&] {
             // Without an expected element the member is still written, as null.
             return Discard(s.merge.Merge({"Fire", "Water"}, std::nullopt));
         },
         HttpMethod::Post, "merge",
         R"({"user_id":"u1","elements":["Fire","Water"],"expected_element_from_hints":null})"},
        {"merge with an empty expected element",
         [&] {
             // An empty name is still a given name: it becomes an object with an empty elem_name,
             // not null.
             return Discard(s.merge.Merge({"Fire", "Water"}, ""));
         },
         HttpMethod::Post, "merge",
         R"({"user_id":"u1","elements":["Fire","Water"],"expected_element_from_hints":{"elem_name":""}})"},
        {"first-run page", [&] { return Discard(s.elements.GetUserElements(10, std::nullopt)); },
         HttpMethod::Get, "user/u1/elements?limit=10", ""},
        {"first page of the full download", [&] { return Discard(s.elements.GetUserElements(500, "")); },
         HttpMethod::Get, "user/u1/elements?last_elem_name=&limit=500", ""},
        {"page after a name with blanks and &",
         [&] { return Discard(s.elements.GetUserElements(500, "Salt & Pepper")); }, HttpMethod::Get,
         "user/u1/elements?last_elem_name=Salt%20%26%20Pepper&limit=500", ""},
        {"name page", [&] { return Discard(s.elements.GetUserElementsName(5, "Ice Cream")); },
         HttpMethod::Get, "user/u1/elements/names?last_elem_name=Ice%20Cream&limit=5", ""},
        {"elements by name, each encoded by itself",
         [&] {
             // The comma inside "Salt,Pepper" becomes %2C, while the commas between names stay
             // raw, so the two can be told apart.
             return Discard(s.elements.GetElements({"Fire", "Ice Cream", "Salt,Pepper"}));
         },
         HttpMethod::Get, "user/u1/elementsByIds?elem_ids=Fire,Ice%20Cream,Salt%2CPepper", ""},
        {"elements by name, a separator between every two even when empty",
         [&] {
             // Four names need three commas even where a name is empty, which gives ",Fire,,..".
             // In a query the two dots have no folder meaning and are not escaped.
             return Discard(s.elements.GetElements({"", "Fire", "", ".."}));
         },
         HttpMethod::Get, "user/u1/elementsByIds?elem_ids=,Fire,,..", ""},
        {"extended element", [&] { return Discard(s.elements.GetElementExtend("Salt & Pepper")); },
         HttpMethod::Get, "user/u1/elementsByIds?elem_ids=Salt%20%26%20Pepper", ""},
        {"detailed element: the name stays one path segment",
         [&] { return Discard(s.elements.GetDetailedElement("../Ice Cream?x=1")); }, HttpMethod::Get,
         "user/u1/detailed_element/..%2FIce%20Cream%3Fx%3D1", ""},
        {"detailed element named \"..\": a name, not the parent folder",
         [&] { return Discard(s.elements.GetDetailedElement("..")); }, HttpMethod::Get,
         "user/u1/detailed_element/%2E%2E", ""},
        {"detailed element named \".\"", [&] { return Discard(s.elements.GetDetailedElement(".")); },
         HttpMethod::Get, "user/u1/detailed_element/%2E", ""},
        {"detailed element named \"...\" needs no escape",
         [&] { return Discard(s.elements.GetDetailedElement("...")); }, HttpMethod::Get,
         "user/u1/detailed_element/...", ""},
        {"changed elements, the time form-encoded",
         [&] { return Discard(s.elements.GetElementDifference(since)); }, HttpMethod::Get,
         "user/u1/elements_diff?limit=100&new_or_changed_elements_since=2024-05-05+12%3a30%3a45.123456", ""},
        {"rating", [&] { return s.elements.RateElement(rating); }, HttpMethod::Post, "rate_element",
         R"({"user_id":"u1","elem_name":"Ice Cream","like":true,"review":""})"},
        {"common configuration", [&] { return Discard(s.common.GetCommonConfig()); }, HttpMethod::Get,
         "common_config", ""},
        {"hint unlock", [&] { return Discard(s.common.UnlockTip("Ice Cream")); }, HttpMethod::Post,
         "unlock_hint", R"({"user_id":"u1","elem_name":"Ice Cream"})"},
        {"collect", [&] { return Discard(s.collect.Collect(toCollect)); }, HttpMethod::Post, "collect",
         R"({"user_id":"u1","to_collect":[)" + reward + "]}"},
        {"signed reward, sent back as configured",
         [&] { return Discard(s.collect.AddSignedReward(SignedReward())); }, HttpMethod::Post,
         "add_signed_reward", R"({"user_id":"u1","signed_reward":)" + reward + R"(,"dry_run":false})"},
        {"signed reward check", [&] { return Discard(s.collect.CheckSignedReward(SignedReward())); },
         HttpMethod::Post, "add_signed_reward",
         R"({"user_id":"u1","signed_reward":)" + reward + R"(,"dry_run":true})"},
        {"catalogue", [&] { return Discard(s.catalog.GetCatalog()); }, HttpMethod::Post, "user/u1/catalog",
         ""},
        {"purchase", [&] { return Discard(s.catalog.Purchase(purchase)); }, HttpMethod::Post, "purchase",
         R"({"user_id":"u1","product_id":"gold_small","use_gold":false,"transaction_id":"gift"})"},
    };
    for (const auto& c : cases) {
        // Without this, requests[0] would still be the request of the first case.
        f.transport->requests.clear();
        auto task = c.call();
        // Nothing is pumped here: the transport answers at once, so the task must be complete when
        // the call returns.
        ASSERT_TRUE(task.IsCompleted()) << c.name;
        // With nothing queued, the transport's fallback answer is used, and it has to be one that
        // every operation in the table accepts.
        EXPECT_NO_THROW(task.Result()) << c.name;
        // Exactly one request, so a successful call is not repeated. As an ASSERT it also protects
        // the index below.
        ASSERT_EQ(f.transport->requests.size(), 1u) << c.name;
        const HttpRequest& sent = f.transport->requests[0];
        EXPECT_EQ(sent.method, c.method) << c.name;
        EXPECT_EQ(sent.url, f.BaseUrl + c.address) << c.name;
        // Compared as text, so the order of members and the written nulls count too.
        EXPECT_EQ(sent.body, c.body) << c.name;
    }
    EXPECT_NE(reward.find(R"("metadata":{"nested":{"list":[1,{"deep":true}]}})"), std::string::npos);
}

// Unlike element names, the player's own id is put into the path without checks or escapes: an
// empty one leaves two slashes in a row. Changing it between calls on the same services shows that
// it is read anew for each request.
TEST_F(BackendServicesTest, OurOwnIdGoesIntoPathsAsItIs) {
    f.userService->userId = "";
    auto catalog = s.catalog.GetCatalog();
    EXPECT_EQ(f.transport->requests.back().url, "https://backend.test/user//catalog");
    f.userService->userId = "Ab3_x-Y";
    auto page = s.elements.GetUserElements(10, std::nullopt);
    EXPECT_EQ(f.transport->requests.back().url, "https://backend.test/user/Ab3_x-Y/elements?limit=10");
}

TEST_F(BackendServicesTest, AnswersComeBackAsRecords) {
    f.transport->Queue({Answer(200, R"({"elements":[{"elem_name":"Fire"},{"elem_name":"Ice Cream"}]})")});
    auto page = s.elements.GetUserElements(10, std::nullopt);
    const auto elements = page.Result();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[1].elem_name, "Ice Cream");

    // Queued answers are used up in order, one for each request: the empty list goes to the first
    // call below and the list with Mud to the second.
    f.transport->Queue({Answer(200, R"({"elements":[]})"), Answer(200, R"({"elements":[{"elem_name":"Mud",
        "discovered_by":"p2"},{"elem_name":"Other"}]})")});
    auto none = s.elements.GetElementExtend("Mud");
    EXPECT_FALSE(none.Result()) << "an empty list gives none";
    auto first = s.elements.GetElementExtend("Mud");
    const auto extended = first.Result();
    ASSERT_TRUE(extended);
    EXPECT_EQ(extended->discovered_by, "p2");

    // The status is a success but there is no body to read a record from, so the operation throws
    // instead of returning an empty record.
    f.transport->Queue({Answer(200, "")});
    auto empty = s.merge.Merge({"Fire", "Water"}, std::nullopt);
    EXPECT_THROW(empty.Result(), HttpError) << "an operation cannot go on without its answer";
}

TEST_F(BackendServicesTest, BackendErrorsReachTheCallerUnchanged) {
    // Both answers here have status 400. The status text inside "detail" decides which exception
    // type is thrown.
    f.transport->Queue({Answer(400, R"({"detail":{"status":"lack_of_energy","message":"m"}})")});
    auto merge = s.merge.Merge({"Fire", "Water"}, std::nullopt);
    EXPECT_THROW(merge.Result(), NotEnoughEnergyException);
    f.transport->Queue({Answer(400, R"({"detail":{"status":"not_enough_gold","message":"m"}})")});
    auto unlock = s.common.UnlockTip("Steam");
    EXPECT_THROW(unlock.Result(), NotEnoughGoldException);
}

TEST_F(BackendServicesTest, RatingIsSentUpToThreeTimesAndNeverFails) {
    // The fallback answers every request when the queue is empty, so each attempt meets the same
    // 503.
    f.transport->fallback = Answer(503);
    auto rate = s.elements.RateElement(RateElementDto{});
    // Complete without moving the runtime's time, so the attempts after a 503 follow each other
    // directly.
    ASSERT_TRUE(rate.IsCompleted());
    EXPECT_NO_THROW(rate.Result());
    EXPECT_EQ(f.transport->requests.size(), 3u);
}

// A refusal can come with a success status, so the check has to look at the body as well. Any JSON
// object without a refusal counts as success, even one with only unknown members.
TEST_F(BackendServicesTest, SignedRewardCheckIsTrueOnlyForAnUnrefusedSuccess) {
    struct Case {
        std::string name;
        std::vector<HttpResponse> answers;
        bool expected;
    };
    // The case with "Detail" covers two rules at once: the member is found in spite of its capital
    // letter, and a plain string there refuses the reward just as an object does.
    const std::vector<Case> cases = {
        {"granted", {Answer(200, R"({"user_id":"u1","user":null,"detail":null})")}, true},
        {"any object", {Answer(200, R"({"whatever":1})")}, true},
        {"refused with a success status",
         {Answer(200, R"({"user_id":"u1","detail":{"status":"reward_already_pending","message":"m"}})")},
         false},
        {"refused with a detail of another shape", {Answer(200, R"({"Detail":"reward_expired"})")}, false},
        {"refused with a backend error",
         {Answer(400, R"({"detail":{"status":"element_not_found","message":"m"}})")},
         false},
        {"not JSON", {Answer(200, "<html>")}, false},
        {"unauthorized", {Answer(401)}, false},
        {"unreachable", {TransportFailure(), TransportFailure(), TransportFailure()}, false},
    };
    for (const auto& c : cases) {
        // Drops answers the previous case did not use, which would otherwise be given to this one.
        f.transport->responses.clear();
        f.transport->Queue(c.answers);
        auto check = s.collect.CheckSignedReward(SignedReward());
        // Moves the runtime's time on before the result is looked at, as attempts after a failed
        // transport may be spaced out in time.
        f.runtime.Advance(3.1);
        ASSERT_TRUE(check.IsCompleted()) << c.name;
        // Result() must not throw in any of these cases: error statuses, unreadable text and an
        // unreachable backend all have to come back as false.
        EXPECT_EQ(check.Result(), c.expected) << c.name;
    }
}
