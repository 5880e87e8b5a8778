// The whole program against the local backend: a player whose record holds pending rewards reaches
// the main screen; the reward without items is collected silently, the one with items is shown,
// claimed and its elements revealed by the pack popup and put into the recently used panel; the
// level-up reward is left to its own screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementPack/ElementPackPopup.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/RewardablePopup/RewardablePopupView.h"
#include "Core/UI/Sku/SkuView.h"
#include "Modules/ClassicMode/MainScreenFixture.h"
#include "Service/Elements/IElementService.h"
#include "Service/Elements/ILastUsingElementsService.h"

using namespace Platform;
using TestSupport::PlayerId;

namespace {

constexpr const char* RewardPopupPath = "RootCanvas/Popups/RewardablePopupView";
constexpr const char* PackPopupPath = "RootCanvas/Popups/ElementPackPopup";

// One reward for each way of handling: "level-2" stays pending, "welcome" has no items and is
// collected without a popup, and "starter" is shown. The starter's packs give one named element
// and two random ones, three in all, which is the number the pack popup counts down from.
nlohmann::ordered_json PendingRewards() {
    return nlohmann::ordered_json::parse(R"([
      {"reward_source": "level_up", "reward_id": "level-2", "many_collects": false,
       "skus": [{"sku_id": "gold", "sku_type": "gold", "amount": 20, "metadata": null}]},
      {"reward_source": "gift", "reward_id": "welcome", "many_collects": false, "skus": []},
      {"reward_source": "purchase", "reward_id": "starter", "many_collects": false, "skus": [
        {"sku_id": "gold", "sku_type": "gold", "amount": 150, "metadata": null},
        {"sku_id": "lava", "sku_type": "elements_pack", "amount": 1, "metadata": {"elem_name": "lava", "rarity": "common"}},
        {"sku_id": "pack", "sku_type": "random_elements_pack", "amount": 2, "metadata": {}}]}
    ])");
}

class RewardsOnLocalBackend : public TestSupport::MainScreenFixture {
protected:
    // The record is changed after the base set-up, which provides the backend, and before
    // ReachMainScreen, so the rewards are already pending when the game loads the player.
    void SetUp() override {
        MainScreenFixture::SetUp();
        game.backend->ModifyPlayer(
            PlayerId, [](nlohmann::ordered_json& p) { p["rewards_to_collect"] = PendingRewards(); });
    }

    // Counts the collect requests served since the backend started, so the tests compare running
    // totals: one after the silent reward, two after the claim.
    int Collects() const {
        const auto paths = game.backend->ServedPaths();
        return static_cast<int>(std::count_if(paths.begin(), paths.end(),
                                              [](const std::string& p) { return p.ends_with("collect"); }));
    }
    // ModifyPlayer serves here as a way to read the backend's own record; the callback copies the
    // ids and changes nothing.
    std::vector<std::string> PendingOnBackend() {
        std::vector<std::string> ids;
        game.backend->ModifyPlayer(PlayerId, [&ids](nlohmann::ordered_json& p) {
            for (const auto& reward : p["rewards_to_collect"])
                ids.push_back(reward["reward_id"]);
        });
        return ids;
    }
    // Time on the game's frame clock, so the measured intervals don't depend on how fast the test
    // machine runs.
    double Now() { return game.runtime.Tasks().FrameTime(); }
};

TEST_F(RewardsOnLocalBackend, PendingRewardsAreCollectedShownClaimedAndRevealedIntoThePanel) {
    ReachMainScreen();
    ASSERT_TRUE(game.RunUntil([&] { return game.Find(RewardPopupPath) != nullptr; }, 10));
    EXPECT_EQ(Collects(), 1) << "the reward without items went silently";
    EXPECT_EQ(PendingOnBackend(), (std::vector<std::string>{"level-2", "starter"}));
    EXPECT_EQ(game.runtime.GetScene().Find("RootCanvas/Popups")->Transform().ChildCount(), 1)
        << "no popup for the reward without items, none for the level";

    auto* popup = game.Find<RewardablePopupView>(RewardPopupPath);
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> views;
    // The views are read in child order, which must follow the order of the items: gold, the
    // single named element, then the random pack.
    for (int i = 0; i < popup->skuBlock->Transform().ChildCount(); ++i)
        views.push_back(popup->skuBlock->Transform().GetChild(i)->Object().name());
    EXPECT_EQ(views, (std::vector<std::string>{"GoldSkuView", "OneElementSkuView", "ElementPackSkuView"}));
    game.Advance(0.3); // faded in

    ASSERT_TRUE(game.Tap(std::string(RewardPopupPath) + "/Panel/ClaimButton"));
    game.Step();
    // The popup itself still exists here, since only one frame has passed since the tap. The
    // hidden button prevents a second claim while the first is under way.
    EXPECT_FALSE(popup->claimButton->Object().activeSelf()) << "hidden at once";
    ASSERT_TRUE(game.RunUntil([&] { return game.Find(RewardPopupPath) == nullptr; }, 10));
    const double closed = Now();
    EXPECT_EQ(Collects(), 2) << "the claim sent one collect";
    EXPECT_EQ(PendingOnBackend(), std::vector<std::string>{"level-2"}) << "the level-up reward still waits";

    ASSERT_TRUE(game.RunUntil([&] { return game.Find(PackPopupPath) != nullptr; }, 2));
    // The pack popup follows half a second after the reward popup has gone, counted from the frame
    // in which it was no longer found.
    EXPECT_NEAR(Now() - closed, 0.5, 0.05);
    auto* pack = game.Find<ElementPackPopup>(PackPopupPath);
    ASSERT_NE(pack, nullptr);
    std::vector<std::string> counts;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            // Runs on each check of the condition and notes the label only when it changes, so the
            // list holds the countdown without repeats. An empty label, before the count is set,
            // is skipped.
            const std::string count = pack->countText->text;
            if (!count.empty() && (counts.empty() || counts.back() != count)) counts.push_back(count);
            return pack->addElementButton->Object().activeSelf();
        },
        6));
    EXPECT_EQ(counts, (std::vector<std::string>{"3", "2", "1", "0"}));
    std::vector<std::string> tiles;
    // The container also has children that are not tiles, so only those with an ElementButton are
    // taken.
    for (int i = 0; i < pack->elementGroupContainer->Transform().ChildCount(); ++i)
        if (auto* tile =
                pack->elementGroupContainer->Transform().GetChild(i)->Object().GetComponent<ElementButton>())
            tiles.push_back(tile->GetElement()->Name);
    EXPECT_EQ(tiles, (std::vector<std::string>{"lava", "steam", "mud"}));
    game.Advance(0.6); // the button has popped in

    auto lastUsed = game.Container().Resolve<ILastUsingElementsService>();
    ASSERT_TRUE(game.Tap(std::string(PackPopupPath) + "/Panel/AddElementButton"));
    // Records every change of the front element with its time since the tap. The first entry is
    // whatever stood in front beforehand, or an empty name for an empty panel, so the three added
    // elements are entries 1 to 3.
    std::vector<std::pair<std::string, double>> fronts;
    const double tapped = Now();
    ASSERT_TRUE(game.RunUntil(
        [&] {
            const auto first = lastUsed->GetElement(0);
            const std::string name = first ? first->Name : "";
            if (fronts.empty() || fronts.back().first != name) fronts.emplace_back(name, Now() - tapped);
            return name == "mud";
        },
        3));
    // Four entries mean that each new element came to the front exactly once: lava at about 0.4 s,
    // steam at 0.6 s and mud at 0.8 s.
    ASSERT_EQ(fronts.size(), 4u);
    EXPECT_EQ(fronts[1].first, "lava");
    EXPECT_EQ(fronts[2].first, "steam");
    EXPECT_NEAR(fronts[1].second, 0.4, 0.05) << "after the popup's close";
    EXPECT_NEAR(fronts[2].second - fronts[1].second, 0.2, 0.02);
    EXPECT_NEAR(fronts[3].second - fronts[2].second, 0.2, 0.02);
    EXPECT_EQ(game.Find(PackPopupPath), nullptr);
    auto catalogue = game.Container().Resolve<IElementService>();
    // The elements must have reached the catalogue as well, not just the panel.
    for (const char* name : {"lava", "steam", "mud"})
        EXPECT_NE(catalogue->GetElement(std::string(name)), nullptr) << name;
    EXPECT_FALSE(log.Contains("Unobserved task error"));
}

} // namespace

namespace {

// The pack popup opened on the main screen with elements the player owns.
class PackPopupOnLocalBackend : public TestSupport::MainScreenFixture {
protected:
    // Fifteen names, five more than the ten tiles the popup shows. The order matters: Open takes
    // them from the front, and the last test of the panel expects them reversed.
    const std::vector<std::string> names = {"steam", "mud",  "energy", "lava",      "rain",
                                            "dust",  "wind", "sea",    "stone",     "metal",
                                            "plant", "tree", "cloud",  "lightning", "snow"};

    void SetUp() override {
        MainScreenFixture::SetUp();
        game.backend->GiveElements(PlayerId, names);
    }
    // Opens the pack with the first count names. It needs the main screen, since the elements come
    // from the loaded catalogue, and count must not exceed the number of names. Zero gives an
    // empty pack.
    ElementPackPopup* Open(std::size_t count) {
        auto catalogue = game.Container().Resolve<IElementService>();
        std::vector<std::shared_ptr<Element>> elements;
        for (std::size_t i = 0; i < count; ++i)
            elements.push_back(catalogue->GetElement(names[i]));
        game.Container().Resolve<PopupHub>()->OpenElementPackPopup(elements);
        return game.Find<ElementPackPopup>(PackPopupPath);
    }
    // Counts just the tiles; the container's other children have no ElementButton.
    int Tiles(ElementPackPopup& pack) {
        int tiles = 0;
        for (int i = 0; i < pack.elementGroupContainer->Transform().ChildCount(); ++i)
            if (pack.elementGroupContainer->Transform().GetChild(i)->Object().GetComponent<ElementButton>())
                ++tiles;
        return tiles;
    }
    double Now() { return game.runtime.Tasks().FrameTime(); }
    // The popup's opening time plus 0.05 s, about three frames, so that the timings below start
    // with the popup fully open.
    static double OpenTime() { return BasePopup::OpenTime + 0.05; }
};

TEST_F(PackPopupOnLocalBackend, FifteenElementsFlyTenTilesShowTheButtonAtFiveSecondsAndAddAllFifteen) {
    ReachMainScreen();
    ElementPackPopup* pack = Open(15);
    ASSERT_NE(pack, nullptr);
    game.Advance(OpenTime());
    EXPECT_EQ(pack->countText->text, "15");
    const double started = Now();
    ASSERT_TRUE(game.RunUntil([&] { return pack->addElementButton->Object().activeSelf(); }, 6));
    EXPECT_NEAR(Now() - started, 5.0, 0.1) << "the reveal takes longer: the button comes first";
    // Ten flown tiles would leave 15 - 10 = 5 on the counter, so a number above 5 shows that some
    // of the ten are still to come.
    EXPECT_GT(std::stoi(pack->countText->text), 5) << "tiles still fly";

    ASSERT_TRUE(game.RunUntil([&] { return pack->countText->text == "5" && Tiles(*pack) == 10; }, 4));
    // One more second shows that the state is final: no eleventh tile flies and the counter stays
    // at 5.
    game.Advance(1);
    EXPECT_EQ(Tiles(*pack), 10);
    EXPECT_EQ(pack->countText->text, "5");
    for (int i = 0; i < 10; ++i) {
        // Ten other children come before the tiles, so tile i is child 10 + i: tile 0 is child 10
        // and belongs on slot 0, tile 9 is child 19 and belongs on slot 9.
        auto* tile = pack->elementGroupContainer->Transform().GetChild(10 + i);
        EXPECT_NEAR(tile->anchoredPosition.x, pack->slots[i]->Transform().anchoredPosition.x, 0.5f) << i;
        EXPECT_NEAR(tile->anchoredPosition.y, pack->slots[i]->Transform().anchoredPosition.y, 0.5f) << i;
    }

    // A tile opens its element's card on top of the pack.
    game.Tap(pack->elementGroupContainer->Transform().GetChild(10)->Object());
    game.Step();
    auto& popups = game.Find("RootCanvas/Popups")->Transform();
    ASSERT_EQ(popups.ChildCount(), 2);
    EXPECT_EQ(popups.GetChild(1)->Object().name(), "ElementItemPopup");
    auto close = game.Container().Resolve<PopupHub>()->CloseCurrentPopup();
    // The card takes a few frames to close. Only when the pack is alone again can its own button
    // be tapped.
    ASSERT_TRUE(game.RunUntil([&] { return popups.ChildCount() == 1; }, 2));

    auto lastUsed = game.Container().Resolve<ILastUsingElementsService>();
    game.Tap(pack->addElementButton->Object());
    const double tapped = Now();
    // "snow" is the last name, so its arrival at the front means that all fifteen have been added,
    // including the five that never had a tile.
    ASSERT_TRUE(game.RunUntil([&] { return lastUsed->GetElement(0)->Name == "snow"; }, 5));
    // The first element comes 0.4 s after the tap and the other fourteen follow at 0.2 s each,
    // which makes 3.2 s.
    EXPECT_NEAR(Now() - tapped, 0.4 + 14 * 0.2, 0.1) << "200 ms apart after the close";
    // The panel keeps the newest in front: index 0 is names[14], "snow", and index 14 is names[0],
    // "steam".
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(lastUsed->GetElement(static_cast<int>(i))->Name, names[names.size() - 1 - i]);
}

TEST_F(PackPopupOnLocalBackend, AnEmptyPackCountsZeroFliesNothingAndShowsTheButtonOnceTheBoxIsOpen) {
    ReachMainScreen();
    ElementPackPopup* pack = Open(0);
    ASSERT_NE(pack, nullptr);
    game.Advance(OpenTime());
    EXPECT_EQ(pack->countText->text, "0");
    // From the open popup it takes 0.5 s for the drop, 1.5 s for the shake and 0.5 s for the
    // smoke. With no tiles to wait for, the button comes at 2.5 s, well before the 5 s of the full
    // pack.
    const double started = Now();
    ASSERT_TRUE(game.RunUntil([&] { return pack->addElementButton->Object().activeSelf(); }, 6));
    // The drop, the shake and thirty frames of smoke.
    EXPECT_NEAR(Now() - started, 0.5 + 1.5 + 0.5, 0.1);
    EXPECT_TRUE(pack->openBoxParent->activeSelf());
    EXPECT_FALSE(pack->closedBox->activeSelf());
    EXPECT_EQ(Tiles(*pack), 0);
}

} // namespace

namespace {

// A pending reward of gold alone.
class GoldRewardOnLocalBackend : public TestSupport::MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        game.backend->ModifyPlayer(PlayerId, [](nlohmann::ordered_json& p) {
            p["rewards_to_collect"] = nlohmann::ordered_json::parse(
                R"([{"reward_source": "purchase", "reward_id": "coins", "many_collects": false,
                     "skus": [{"sku_id": "gold", "sku_type": "gold", "amount": 500, "metadata": null}]}])");
        });
    }
};

TEST_F(GoldRewardOnLocalBackend, AClaimWithoutNewElementsOrAFailedOneClosesThePopupAndOpensNothingElse) {
    // The working backend has to come first: the log must still lack the failure line in that pass
    // and must hold it in the second.
    for (const bool backendDown : {false, true}) {
        SCOPED_TRACE(backendDown ? "the backend is down" : "the backend answers");
        if (backendDown) {
            game.Restart(); // the reward is offered again: the first claim ended before collecting it
            // Sets the pending reward anew, so that the second pass starts from the same record
            // whatever the first claim left behind.
            game.backend->ModifyPlayer(PlayerId, [](nlohmann::ordered_json& p) {
                p["rewards_to_collect"] = nlohmann::ordered_json::parse(
                    R"([{"reward_source": "purchase", "reward_id": "coins", "many_collects": false,
                         "skus": [{"sku_id": "gold", "sku_type": "gold", "amount": 500, "metadata": null}]}])");
            });
        }
        ReachMainScreen();
        ASSERT_TRUE(game.RunUntil([&] { return game.Find(RewardPopupPath) != nullptr; }, 10));
        game.Advance(0.3);
        // The backend is stopped only once the popup is open, because loading the player and
        // showing the reward need its answers. Only the claim itself meets the failure.
        if (backendDown) game.backend->Stop();
        ASSERT_TRUE(game.Tap(std::string(RewardPopupPath) + "/Panel/ClaimButton"));
        ASSERT_TRUE(game.RunUntil([&] { return game.Find(RewardPopupPath) == nullptr; }, 15));
        // One second is longer than the half second after which a pack popup would follow a claim,
        // so the empty popup layer shows that none is coming.
        game.Advance(1);
        EXPECT_EQ(game.Find("RootCanvas/Popups")->Transform().ChildCount(), 0);
        EXPECT_EQ(log.Contains("claim a reward"), backendDown) << "a failure goes to the log only";
    }
}

} // namespace
