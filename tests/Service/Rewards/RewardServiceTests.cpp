// The reward service over a transport whose answers the test gives: one "collect" at a time, the
// answer applied, new elements added in order, and the start-up walk through pending rewards.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Platform/Tasks/CompletionSource.h"
#include "Service/Backend/CollectBackendService.h"
#include "Service/Elements/IElementService.h"
#include "Service/Rewards/IRewardablePopupOpener.h"
#include "Service/Rewards/RewardService.h"
#include "support/BackendClientFixture.h"
#include "support/HeldHttpTransport.h"

using namespace Platform;
using TestSupport::Answer;

namespace {

// Records the elements added; owns nothing else.
class AddedElements final : public IElementService {
public:
    std::vector<std::string> added;

    // Keeps the name, or an empty string when there is none, and returns a real element rather
    // than null. The other methods give fixed, empty answers.
    std::shared_ptr<Element> AddElement(const ElementDto& element) override {
        added.push_back(element.elem_name.value_or(""));
        return std::make_shared<Element>();
    }
    std::shared_ptr<Element> GetElement(const std::optional<std::string>&) override { return nullptr; }
    void SetFixedElement(std::optional<std::string>, int) override {}
    std::array<std::optional<std::string>, 10> GetFixedElements() const override { return {}; }
    std::vector<std::shared_ptr<Element>> GetRandomElements(int) override { return {}; }
    int GetIndexByName(const std::string&) const override { return -1; }
    void ClearElementCache() override {}
    DateTime GetLastUpdate() const override { return {}; }
    std::vector<std::shared_ptr<Element>> GetElements(int, int, const Predicate&) override { return {}; }
    int GetElementsCount(const Predicate&) override { return 0; }
};

// A reward popup that stays open until the test closes it.
class HeldPopups final : public IRewardablePopupOpener {
public:
    std::vector<std::string> opened; // reward ids
    // One source per opened popup, at the same index as its id in `opened`. The task handed out
    // ends only when the test completes that source.
    std::vector<CompletionSource<>> open;

    Task<> OpenRewardablePopup(RewardablePopupParam param) override {
        EXPECT_EQ(param.Name, "Reward");
        opened.push_back(param.RewardDto.reward_id.value_or(""));
        open.emplace_back();
        return open.back().GetTask();
    }
};

// A negative `items` leaves the item list unset, 0 gives an empty list, and a positive number
// gives that many items. The walk through rewards must treat the first two alike.
RewardDto Reward(const std::string& id, const std::string& source, int items) {
    RewardDto reward;
    reward.reward_id = id;
    reward.reward_source = source;
    if (items >= 0) {
        reward.skus.emplace();
        for (int i = 0; i < items; ++i) {
            SkuDto sku;
            sku.sku_type = "gold";
            sku.amount = 10;
            reward.skus->push_back(sku);
        }
    }
    return reward;
}

// With null the "new_elements" key is left out altogether, while an empty array is still written,
// so both forms of "nothing new" can be tested.
std::string CollectAnswer(const nlohmann::json& newElements = nullptr) {
    nlohmann::json body = {{"user_id", "player"}, {"user", {{"user_id", "player"}}}};
    if (!newElements.is_null()) body["new_elements"] = newElements;
    return body.dump();
}

class RewardServiceTest : public ::testing::Test {
protected:
    TestSupport::BackendClientFixture backend;
    // The service sends through this transport, not the one inside `backend`, which lends only the
    // user, config and sign-in parts. Requests stay open until the test answers them, unless an
    // answer was queued beforehand.
    std::shared_ptr<TestSupport::HeldHttpTransport> transport =
        std::make_shared<TestSupport::HeldHttpTransport>();
    std::shared_ptr<AddedElements> elements = std::make_shared<AddedElements>();
    std::shared_ptr<HeldPopups> popups = std::make_shared<HeldPopups>();
    int applied = 0;
    std::shared_ptr<RewardService> service;

    void SetUp() override {
        backend.SignIn();
        auto context = std::make_shared<HttpServiceContext>(transport, backend.remoteConfigService,
                                                            backend.firebaseService, backend.auth);
        context->Init();
        auto collect = std::make_shared<CollectBackendService>(
            std::make_shared<AuthorizeHttpService>(context, backend.userService));
        // Applying an answer is reduced to a count, enough to tell whether and how often the user
        // data was handed over.
        service = std::make_shared<RewardService>(
            collect, backend.userService, [this](const UserDto&) { ++applied; }, popups, elements);
    }

    // The reward ids of every "collect" sent, in order.
    std::vector<std::string> Collected() const {
        // Each call also checks every request sent so far: it must carry the signed-in user's id
        // and exactly one reward.
        std::vector<std::string> ids;
        for (const auto& request : transport->sent) {
            if (!request.url.ends_with("collect")) continue;
            const auto body = nlohmann::json::parse(request.body);
            EXPECT_EQ(body["user_id"], backend.userService->userId);
            EXPECT_EQ(body["to_collect"].size(), 1u);
            ids.push_back(body["to_collect"][0]["reward_id"]);
        }
        return ids;
    }
    std::shared_ptr<const User> PlayerWith(std::vector<RewardDto> rewards) {
        User user;
        user.RewardsToCollect = std::move(rewards);
        return std::make_shared<const User>(std::move(user));
    }
};

TEST_F(RewardServiceTest, TwoCollectsAtOnceAreSentOneAfterTheOtherAndAppliedInTheOrderAdmitted) {
    // Collect runs up to its held request before it returns, so what was sent can be checked at
    // once, without frames to play.
    auto first = service->Collect(Reward("a", "purchase", 1));
    auto second = service->Collect(Reward("b", "purchase", 1));
    EXPECT_EQ(Collected(), std::vector<std::string>{"a"}) << "the second waits for the permit";

    // The answer resumes the waiting code within this call: when it returns, the first reward is
    // applied, the permit is free and the second request is out.
    transport->AnswerOldest(Answer(200, CollectAnswer({{{"elem_name", "steam"}}})));
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(elements->added, std::vector<std::string>{"steam"});
    EXPECT_EQ(Collected(), (std::vector<std::string>{"a", "b"})) << "sent once the first was applied";

    transport->AnswerOldest(Answer(200, CollectAnswer({{{"elem_name", "lava"}}})));
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(applied, 2);
    EXPECT_EQ(elements->added, (std::vector<std::string>{"steam", "lava"}));
    EXPECT_EQ(second.Result().new_elements->at(0).elem_name, "lava");
}

TEST_F(RewardServiceTest, NewElementsOfTheAnswerAreAddedInItsOrder) {
    struct Case {
        nlohmann::json newElements;
        std::vector<std::string> added;
    };
    // In nlohmann's brace syntax a pair that starts with a string makes an object member, and a
    // list of such objects makes an array. The last case is thus an array of three objects, out of
    // alphabetical order so that sorting would be noticed.
    const std::vector<Case> cases = {
        {nullptr, {}},
        {nlohmann::json::array(), {}},
        {{{{"elem_name", "c"}}, {{"elem_name", "a"}}, {{"elem_name", "b"}}}, {"c", "a", "b"}},
    };
    for (const Case& c : cases) {
        elements->added.clear();
        // Queued before the request, so Collect finds its answer waiting and is complete on
        // return. The service is shared by all the cases, so each collect must also give the
        // permit back.
        transport->Queue(Answer(200, CollectAnswer(c.newElements)));
        auto collect = service->Collect(Reward("r", "purchase", 1));
        ASSERT_TRUE(collect.IsCompleted());
        // Result throws if the collect failed, which completion alone would not tell.
        collect.Result();
        EXPECT_EQ(elements->added, c.added) << c.newElements.dump();
    }
}

TEST_F(RewardServiceTest, AFailedCollectAppliesNothingReachesTheCallerAndLetsTheNextOneThrough) {
    // The first holds the permit and the second waits for it, so the error has to free the permit
    // as well as reach its own caller.
    auto failed = service->Collect(Reward("a", "purchase", 1));
    auto next = service->Collect(Reward("b", "purchase", 1));
    transport->AnswerOldest(Answer(422, R"({"detail":"no such reward"})"));
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_ANY_THROW(failed.Result());
    EXPECT_EQ(applied, 0);

    ASSERT_EQ(Collected(), (std::vector<std::string>{"a", "b"})) << "the permit was released";
    transport->AnswerOldest(Answer(200, CollectAnswer()));
    ASSERT_TRUE(next.IsCompleted());
    EXPECT_EQ(applied, 1);
}

TEST_F(RewardServiceTest, TheWalkSkipsLevelAndAchievementRewardsCollectsEmptyOnesAndWaitsForEachPopup) {
    // Each reward takes one of three ways: skipped by its source, collected silently when it has
    // no items, or shown in a popup. The source is compared with case, so "Level_Up" is not
    // skipped, and having no items it is collected silently.
    auto walk = service->ShowRewards(PlayerWith({
        Reward("level", "level_up", 1),
        Reward("medal", "achievement", 1),
        Reward("gift", "purchase", -1), // no item list
        Reward("shop1", "purchase", 2),
        Reward("empty", "purchase", 0),
        Reward("shop2", "purchase", 1),
        Reward("levels-are-exact", "Level_Up", 0),
    }));
    // The level and the medal are already behind: they were passed over with neither a request nor
    // a popup.
    EXPECT_EQ(Collected(), std::vector<std::string>{"gift"});
    EXPECT_TRUE(popups->opened.empty()) << "the next reward waits for the silent collection";

    transport->AnswerOldest(Answer(200, CollectAnswer()));
    EXPECT_EQ(popups->opened, std::vector<std::string>{"shop1"});
    EXPECT_EQ(Collected(), std::vector<std::string>{"gift"}) << "nothing goes on while the popup is open";

    // Closing the popup resumes the walk within this call, up to the next request. "shop1" itself
    // is never among the collected ids, as the walk leaves collecting a shown reward to its popup.
    popups->open[0].TrySetResult();
    EXPECT_EQ(Collected(), (std::vector<std::string>{"gift", "empty"}));
    transport->AnswerOldest(Answer(200, CollectAnswer()));
    EXPECT_EQ(popups->opened, (std::vector<std::string>{"shop1", "shop2"})) << "one popup after the other";

    popups->open[1].TrySetResult();
    EXPECT_EQ(Collected(), (std::vector<std::string>{"gift", "empty", "levels-are-exact"}));
    transport->AnswerOldest(Answer(200, CollectAnswer()));
    ASSERT_TRUE(walk.IsCompleted());
    // Rethrows an error the walk may have ended with.
    walk.Result();
}

TEST_F(RewardServiceTest, AFailedSilentCollectionEndsTheWalkAndReachesTheCaller) {
    auto walk =
        service->ShowRewards(PlayerWith({Reward("gift", "purchase", 0), Reward("shop", "purchase", 1)}));
    // The error leaves the walk at the first reward, so the popup for "shop" must never open.
    transport->AnswerOldest(Answer(422, R"({"detail":"gone"})"));
    ASSERT_TRUE(walk.IsCompleted());
    EXPECT_ANY_THROW(walk.Result());
    EXPECT_TRUE(popups->opened.empty());
}

TEST_F(RewardServiceTest, APlayerWithoutRewardsOfHisOwnSeesNoPopupAndSendsNothing) {
    // The achievement has no items, yet nothing is sent for it: the source is checked before the
    // rule that collects empty rewards.
    for (const auto& rewards :
         {std::vector<RewardDto>{},
          std::vector<RewardDto>{Reward("l", "level_up", 1), Reward("a", "achievement", 0)}}) {
        auto walk = service->ShowRewards(PlayerWith(rewards));
        ASSERT_TRUE(walk.IsCompleted());
        walk.Result();
    }
    // Checked after both players, so neither walk may have left a request or a popup behind.
    EXPECT_TRUE(transport->sent.empty());
    EXPECT_TRUE(popups->opened.empty());
}

} // namespace
