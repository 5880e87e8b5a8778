/*
 * Runs the backend services end to end: requests leave through the runtime's HttpClient, and
 * frames are pumped until the answer has arrived. The fixture signs in, prepares one shared
 * HttpServiceContext and creates the player, and the services made after that share this context
 * and the user service holding the signed-in id. Backend state builds up within a test, so later
 * steps depend on the elements, energy and gold left by earlier ones.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Platform/Http/HttpClient.h"
#include "Service/Backend/CatalogBackendService.h"
#include "Service/Backend/CollectBackendService.h"
#include "Service/Backend/CommonBackendService.h"
#include "Service/Backend/ElementsBackendService.h"
#include "Service/Backend/Exceptions/ElementNotFoundException.h"
#include "Service/Backend/HttpClientTransport.h"
#include "Service/Backend/MergeBackendService.h"
#include "Service/Config/CommonConfigService.h"
#include "Service/User/Model/User.h"
#include "support/FakeUserService.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

using namespace Platform;

namespace {

// The backend client of the real program against the local backend on a loopback port, with the
// runtime's HTTP client pumped in the frame loop.
struct BackendClientOnLocalBackend : ::testing::Test {
    // The steps build on each other: the signed-in id has to be in userService before the user
    // address is formed from it, and Init() runs on the shared context before any request is sent
    // over it.
    BackendClientOnLocalBackend() {
        auto& container = game.Container();
        remoteConfig = container.Resolve<RemoteConfigService>();
        auth = container.Resolve<Firebase::Authentication>();
        Await(remoteConfig->Init());
        userService->userId = Await(auth->SignInAnonymouslyAsync()).UserId;
        context = std::make_shared<HttpServiceContext>(
            std::make_shared<HttpClientTransport>(container.Resolve<HttpClient>()), remoteConfig,
            container.Resolve<FirebaseService>(), auth);
        // This service is a local and ends with the constructor. The context it was built on stays
        // in the fixture, where Authorized() hands it to the other services.
        HttpService http(context);
        Await(http.Init());
        merge = std::make_unique<MergeBackendService>(Authorized());
        elements = std::make_unique<ElementsBackendService>(Authorized());
        collect = std::make_unique<CollectBackendService>(Authorized());
        // The account's first fetch makes the player, as the loading step does.
        player = Await(http.Send<UserDto>(HttpService::Post(http.GetUrl("user/" + userService->userId))));
    }

    // Pumps frames until the task completes or the limit of 10 is reached. A failed operation
    // throws out of Result(), so calls expected to fail are not made through Await. The check is
    // an EXPECT because gtest's ASSERT macros need a function returning void.
    template <class T> T Await(Task<T> task) {
        EXPECT_TRUE(game.RunUntil([&] { return task.IsCompleted(); }, 10)) << "no answer in time";
        return task.Result();
    }
    void Await(Task<> task) {
        EXPECT_TRUE(game.RunUntil([&] { return task.IsCompleted(); }, 10)) << "no answer in time";
        task.Result();
    }
    // Each call makes a new service object, but all of them share the context and userService, so
    // they act for the same player.
    std::shared_ptr<AuthorizeHttpService> Authorized() {
        return std::make_shared<AuthorizeHttpService>(context, userService);
    }
    MergeResponseDto Merge(const std::string& a, const std::string& b) {
        return Await(merge->Merge({a, b}, std::nullopt));
    }

    // Declared before the harness, so it is constructed first and destroyed last and can capture
    // what is logged during startup too.
    TestSupport::LogCapture log;
    // Has to stay above the members resolved from its container: they are destroyed before it.
    TestSupport::GameHarness game{{.withBackend = true}};
    std::shared_ptr<RemoteConfigService> remoteConfig;
    std::shared_ptr<Firebase::Authentication> auth;
    // Initialized here, before the constructor body runs, because the body writes the signed-in id
    // into it.
    std::shared_ptr<TestSupport::FakeUserService> userService =
        std::make_shared<TestSupport::FakeUserService>();
    std::shared_ptr<HttpServiceContext> context;
    std::unique_ptr<MergeBackendService> merge;
    std::unique_ptr<ElementsBackendService> elements;
    std::unique_ptr<CollectBackendService> collect;
    std::optional<UserDto> player;
};

} // namespace

TEST_F(BackendClientOnLocalBackend, PlayerRecordCommonConfigurationAndElementsRoundTrip) {
    ASSERT_TRUE(player);
    const User user = User::FromDto(*player);
    EXPECT_EQ(user.Id, userService->userId);
    EXPECT_GT(user.UserEnergy.CurrentEnergy, 0);
    // MinValue is the value of a date that is not set, which is what a new player has here and for
    // the terms below.
    EXPECT_EQ(user.UserEnergy.InfinityEnergyExpirationDate, DateTime::MinValue())
        << "no timed infinite energy";
    ASSERT_TRUE(user.UserData);
    EXPECT_EQ(user.UserData->TermsOfServiceAcceptDate, DateTime::MinValue()) << "terms never accepted";

    auto prefs = game.Container().Resolve<PlayerPrefs>();
    CommonConfigService config(std::make_shared<CommonBackendService>(Authorized()), prefs);
    Await(config.Init());
    const auto& categories = config.Categories();
    ASSERT_FALSE(categories.empty());
    // A category without a name counts as "" and so belongs at the front. Equal names may stand
    // side by side.
    EXPECT_TRUE(std::is_sorted(categories.begin(), categories.end(), [](const auto& a, const auto& b) {
        return a.category.value_or("") < b.category.value_or("");
    }));
    // The placeholder must be gone from the result, which shows that the template was filled in.
    EXPECT_EQ(config.GetImageTemplateSmall("ice cream").find("{elem_name}"), std::string::npos);

    // The limit of 10 is above the four expected elements, so an unexpected fifth would show up in
    // the set.
    const auto firstRun = Await(elements->GetUserElements(10, std::nullopt));
    std::set<std::string> basics;
    for (const auto& e : firstRun)
        basics.insert(e.elem_name.value_or(""));
    EXPECT_EQ(basics, (std::set<std::string>{"air", "earth", "fire", "water"}));
}

TEST_F(BackendClientOnLocalBackend, CombiningAndReadingElementsWithAwkwardNames) {
    // Up to "salt & pepper", "ice cream" and "fire/ice".
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"water", "water"}, {"sea", "fire"},    {"air", "earth"},  {"air", "water"}, {"rain", "earth"},
        {"dust", "plant"},  {"salt", "pepper"}, {"water", "fire"}, {"steam", "air"}, {"cloud", "rain"},
        {"snow", "water"},  {"ice", "salt"},    {"fire", "ice"}};
    MergeResponseDto last;
    // The order of the steps matters: sea, rain or steam are not among the four starting elements
    // and have to be made before they are used. Each step must give a new element, which the count
    // after paging relies on.
    for (const auto& [a, b] : steps) {
        last = Merge(a, b);
        ASSERT_TRUE(last.element) << a << " + " << b;
        EXPECT_TRUE(last.is_new_element_for_user) << a << " + " << b;
    }
    EXPECT_EQ(last.element->elem_name, "fire/ice");
    ASSERT_TRUE(last.user);
    // The thirteen merges must have left less than 100 energy in the user record that came with
    // the last answer.
    EXPECT_LT(User::FromDto(*last.user).UserEnergy.CurrentEnergy, 100);
    // The steps already combined this pair as water + fire, so the reversed order must not count
    // as new.
    EXPECT_EQ(Merge("fire", "water").is_new_element_for_user, false) << "a duplicate";

    // Pumped by hand, since Await would call Result() and let the exception out before
    // EXPECT_THROW could see it.
    auto unknown = merge->Merge({"fire", "Unobtainium"}, std::nullopt);
    game.RunUntil([&] { return unknown.IsCompleted(); }, 10);
    EXPECT_THROW(unknown.Result(), ElementNotFoundException);

    // Paging by the last name carries the awkward names whole.
    std::vector<std::string> paged;
    // An empty name, not nullopt, starts the paging.
    std::optional<std::string> after = "";
    for (;;) {
        const auto page = Await(elements->GetUserElements(3, after));
        for (const auto& e : page)
            paged.push_back(e.elem_name.value_or(""));
        // A short page is the last one. With 17 elements there are five pages of three and one of
        // two; had the total been a multiple of three, an empty page would end the loop before
        // back() is reached.
        if (page.size() < 3) break;
        after = page.back().elem_name;
    }
    // Four starting elements and thirteen made ones give 17.
    EXPECT_EQ(paged.size(), 4u + steps.size());
    EXPECT_EQ(std::set<std::string>(paged.begin(), paged.end()).size(), paged.size()) << "no page repeats";

    const auto found = Await(elements->GetElements({"ice cream", "salt & pepper", "fire/ice"}));
    std::set<std::string> names;
    for (const auto& e : found)
        names.insert(e.elem_name.value_or(""));
    EXPECT_EQ(names, (std::set<std::string>{"ice cream", "salt & pepper", "fire/ice"}));
    const auto detailed = Await(elements->GetDetailedElement("fire/ice"));
    EXPECT_EQ(detailed.elem_name, "fire/ice");
    const auto extended = Await(elements->GetElementExtend("salt & pepper"));
    ASSERT_TRUE(extended);
    EXPECT_EQ(extended->discovered_by, userService->userId);

    ElementDifferenceRequestDto since;
    // A date far in the past lets every element made above count as changed, and the limit of 100
    // leaves room for them all.
    since.new_or_changed_elements_since = DateTime::FromParts(2000, 1, 1, 0, 0, 0, Ticks{1});
    since.limit = 100;
    const auto changed = Await(elements->GetElementDifference(since));
    EXPECT_GE(changed.elements.value_or(std::vector<ElementDto>{}).size(), steps.size());

    RateElementDto rating;
    rating.user_id = userService->userId;
    rating.elem_name = "ice cream";
    rating.like = true;
    rating.review = "";
    Await(elements->RateElement(rating));
}

TEST_F(BackendClientOnLocalBackend, SignedRewardsCatalogueAndHints) {
    RewardDto reward;
    reward.reward_source = "custom_offer";
    reward.reward_id = "welcome_gold";
    SkuDto gold;
    gold.sku_type = "gold";
    gold.amount = 25;
    reward.skus = std::vector<SkuDto>{gold};
    // The check is a dry run that grants nothing, so the real request after it still succeeds.
    EXPECT_TRUE(Await(collect->CheckSignedReward(reward)));
    const auto granted = Await(collect->AddSignedReward(reward));
    EXPECT_FALSE(granted.detail);
    // The reward was added but not collected yet, so the same check now gives false.
    EXPECT_FALSE(Await(collect->CheckSignedReward(reward))) << "the backend refuses a second pending copy";

    CollectRequestDto toCollect;
    toCollect.user_id = userService->userId;
    toCollect.to_collect = std::vector<RewardDto>{reward};
    const auto collected = Await(collect->Collect(toCollect));
    ASSERT_TRUE(collected.collected);
    EXPECT_EQ(collected.collected->size(), 1u);
    // The reward adds 25, so the player must have held 50 before.
    EXPECT_EQ(User::FromDto(*collected.user).UserGoldInfo.GoldAmount, 75);

    CatalogBackendService catalog(Authorized(), userService);
    const auto products = Await(catalog.GetCatalog());
    EXPECT_FALSE(products.products.value_or(std::vector<ProductDto>{}).empty());

    CommonBackendService common(Authorized());
    Merge("water", "fire");
    const auto hint = Await(common.UnlockTip("cloud"));
    ASSERT_TRUE(hint.unlocked_hint);
    EXPECT_EQ(hint.unlocked_hint->elem_name, "cloud");
    // The log covers the whole life of the fixture, so the token must not have been written at
    // startup or by any request above.
    EXPECT_FALSE(log.Contains(remoteConfig->GetString(RemoteConfigService::Token)));
}
