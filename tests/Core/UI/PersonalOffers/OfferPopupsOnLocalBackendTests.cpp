// The offer popups in the whole program against the local backend, the store and the ads stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "Core/UI/EnergyBar/EnergyBarView.h"
#include "Core/UI/PersonalOffers/AddSlotPopup.h"
#include "Core/UI/PersonalOffers/NotEnoughEnergyPopup.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/RewardablePopup/RewardablePopupView.h"
#include "Platform/Ads/MobileAds.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Purchasing/AppStore.h"
#include "Service/Ads/DynamicAdsService.h"
#include "Service/EnergyBar/EnergyBarService.h"
#include "support/MainScreenFixture.h"

using namespace Platform;
using TestSupport::PlayerId;

namespace {

constexpr const char* EnergyPopup = "RootCanvas/Popups/NotEnoughEnergyPopup";
constexpr const char* SlotPopup = "RootCanvas/Popups/AddSlotPopup";
constexpr const char* RewardPopup = "RootCanvas/Popups/RewardablePopupView";

// The energy ad: one watch an hour, granting 10 energy through its signed reward.
std::string Config(const std::string& productId = {}) {
    const nlohmann::json reward = {
        {"reward_source", "rewarded_ad"},
        {"reward_id", DynamicAdsService::RewardedAdEnergyKey},
        {"skus", {{{"sku_id", "ad_energy"}, {"sku_type", "add_energy"}, {"amount", 10}}}},
        {"many_collects", false}};
    nlohmann::json config = {{DynamicAdsService::RewardedAdEnergyKey,
                              {{"AndroidAdUnitId", "local-energy"},
                               {"MaxCount", 1},
                               {"Cooldown", "01:00:00"},
                               {"signed_reward", reward}}}};
    if (!productId.empty()) config[NotEnoughEnergyPopup::ProductIdKey] = productId;
    return config.dump();
}

class OfferPopups : public TestSupport::MainScreenFixture {
protected:
    explicit OfferPopups(const std::string& config = Config()) : MainScreenFixture({}, config) {}

    // The main screen, with the energy ad loaded.
    ClassicModeUIView& Reach() {
        ClassicModeUIView& view = ReachMainScreen();
        auto& ads = *game.game->Platform().mobileAds;
        EXPECT_TRUE(game.RunUntil([&] { return ads.IsInitialized(); }, 10));
        game.Advance(ads.loadSeconds + 0.5);
        return view;
    }
    // The popup at `path` once it shows its offer; none when it does not within 10 s.
    template <class T> T* Shown(const char* path) {
        T* popup = nullptr;
        game.RunUntil(
            [&] {
                popup = game.Find<T>(path);
                return popup && popup->popupContent->activeSelf() && !popup->IsSpinning();
            },
            10);
        if (popup) game.Advance(0.3); // faded in, the ad's availability known
        return popup;
    }
    int Served(const std::string& path) {
        const auto paths = game.backend->ServedPaths();
        return static_cast<int>(std::count(paths.begin(), paths.end(), path));
    }
    int RecordEnergy() {
        int energy = 0;
        game.backend->ModifyPlayer(
            PlayerId, [&](nlohmann::ordered_json& p) { energy = p["energy"]["current_energy"]; });
        return energy;
    }
    EnergyBarService& Energy() { return *game.Container().Resolve<EnergyBarService>(); }
    PopupHub& Hub() { return *game.Container().Resolve<PopupHub>(); }
    // Claims the reward popup showing and waits until it has gone.
    void Claim() {
        game.Advance(0.3);
        const ObjectRef<SceneObject> claimed = game.Find(RewardPopup);
        ASSERT_TRUE(game.Tap(std::string(RewardPopup) + "/Panel/ClaimButton"));
        ASSERT_TRUE(game.RunUntil([&] { return claimed == nullptr; }, 10));
    }
};

struct ConfiguredEnergyOffer : OfferPopups {
    ConfiguredEnergyOffer() : OfferPopups(Config("infinite_energy_1h")) {}
};

} // namespace

// Short of energy, the machine's gate opens the offer of the second energy product; a watched ad
// grants the ad's energy once, collects "ads_energy" and closes the popup; the ad's limit then
// leaves the button at "Try Later".
TEST_F(OfferPopups, TheEnergyOfferOpensOnTheGateAndAWatchedAdRefillsOnce) {
    ClassicModeUIView& view = Reach();
    // Held by reference: the reward animation may lift the bar into the reward layer.
    const ObjectRef<EnergyBarView> bar =
        view.energyButton->Object().GetComponentInChildren<EnergyBarView>(true);
    ChangePlayer([](nlohmann::ordered_json& p) { p["energy"]["current_energy"] = 1; });
    ASSERT_EQ(Energy().GetUserEnergy(), 1);
    Put(view, {"water", "fire"});
    game.Tap(view.preparingDeskView->prepareButton->Object());
    auto* popup = Shown<NotEnoughEnergyPopup>(EnergyPopup);
    ASSERT_NE(popup, nullptr) << "the gate refused and the offer opened";
    EXPECT_EQ(Served("/merge"), 0);
    EXPECT_EQ(popup->titleText->text, "Energy Barrel");
    EXPECT_EQ(popup->priceText->text, "1.99 USD");
    EXPECT_EQ(popup->valueText->text, "150 %");
    EXPECT_EQ(popup->watchAdsText->text, "+10");
    EXPECT_EQ(popup->skusContainer->Transform().ChildCount(), 1);
    EXPECT_TRUE(popup->watchAdsButton->interactable);
    EXPECT_EQ(popup->watchAdsButtonText->text, NotEnoughEnergyPopup::WatchAdText);
    EXPECT_TRUE(popup->plusEnergy->activeSelf());

    const int collects = Served("/collect");
    const ObjectRef<SceneObject> offer = &popup->Object();
    game.Tap(popup->watchAdsButton->Object());
    game.Step();
    EXPECT_FALSE(popup->watchAdsButton->interactable) << "one ad at a time";
    ASSERT_TRUE(game.RunUntil([&] { return offer == nullptr; }, 10)) << "the popup closes after the ad";
    EXPECT_EQ(Served("/collect"), collects + 2) << "the ad's signed reward, then \"ads_energy\"";
    game.Advance(1);
    EXPECT_EQ(RecordEnergy(), 11);
    EXPECT_EQ(Energy().GetUserEnergy(), 11);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text->text, "11");
    EXPECT_FALSE(log.Contains("Unobserved task error"));

    Hub().OpenNotEnoughEnergyPopup();
    popup = Shown<NotEnoughEnergyPopup>(EnergyPopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->watchAdsButtonText->text, NotEnoughEnergyPopup::TryLaterText);
    EXPECT_FALSE(popup->watchAdsButton->interactable);
    EXPECT_FALSE(popup->plusEnergy->activeSelf());
    EXPECT_EQ(popup->watchAdsText->text, "+10");
}

// The configured product is offered instead; buying it logs the offer's event and ends in its reward.
TEST_F(ConfiguredEnergyOffer, TheConfiguredProductIsOfferedAndBoughtThroughTheStore) {
    Reach();
    Hub().OpenNotEnoughEnergyPopup();
    auto* popup = Shown<NotEnoughEnergyPopup>(EnergyPopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titleText->text, "Hour of Plenty");
    EXPECT_EQ(popup->priceText->text, "1.99 USD");

    const ObjectRef<SceneObject> offer = &popup->Object();
    game.Tap(popup->buyButton->Object());
    game.Step();
    EXPECT_TRUE(popup->IsSpinning()) << "the overlay covers the offer while the purchase runs";
    ASSERT_TRUE(game.RunUntil([&] { return game.Find(RewardPopup) != nullptr; }, 10));
    EXPECT_TRUE(Logged(NotEnoughEnergyPopup::PurchaseEvent));
    EXPECT_EQ(Served("/purchase"), 1);
    EXPECT_TRUE(game.RunUntil([&] { return offer == nullptr; }, 2)) << "the store closed the offer";
}

// The machine's locked slot opens the slot offer; buying it ends in a reward whose claim opens the
// third slot; the free way closes the offer and asks for the progress at the first slot-granting level.
TEST_F(OfferPopups, TheSlotOfferSellsTheSlotAndPointsTheFreeWayAtItsLevel) {
    ClassicModeUIView& view = Reach();
    PreparingGridSlots& slots = *view.preparingDeskView->gridSlots;
    ASSERT_EQ(slots.NumberOfSlots(), 2);
    Tap(slots.Slot(2)->Object());
    auto* popup = Shown<AddSlotPopup>(SlotPopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->priceText->text, "2.99 USD");
    EXPECT_EQ(popup->descriptionText->text, "One more machine slot");

    game.Tap(popup->buyButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return game.Find(RewardPopup) != nullptr; }, 10));
    EXPECT_TRUE(Logged(AddSlotPopup::PurchaseEvent));
    Claim();
    game.Advance(PreparingGridSlot::OpenDuration + 0.1);
    EXPECT_EQ(slots.NumberOfSlots(), 3);
    EXPECT_TRUE(slots.Slot(2)->IsOpened());
    WaitForIdle(view);

    ChangePlayer([](nlohmann::ordered_json& p) { p["user_settings"]["number_of_slots"] = 2; });
    Hub().OpenAddSlotPopup();
    popup = Shown<AddSlotPopup>(SlotPopup);
    ASSERT_NE(popup, nullptr);
    const ObjectRef<SceneObject> offer = &popup->Object();
    game.Tap(popup->freeButton->Object());
    game.Step();
    EXPECT_FALSE(popup->freeButton->interactable);
    ASSERT_TRUE(game.RunUntil([&] { return offer == nullptr; }, 5));
    EXPECT_TRUE(log.Contains("UserProgressPopup is not built yet: the progress at level index 3"));
}

// Without a usable store neither offer can be filled: each reports the failure and closes itself.
TEST_F(OfferPopups, AnOfferThatCannotBeFilledReportsAndCloses) {
    game.game->Platform().purchasing->failStartWith =
        Purchasing::InitializationFailureReason::PurchasingUnavailable;
    Reach();
    auto& crashlytics = *game.game->Platform().crashlytics;
    for (const char* path : {EnergyPopup, SlotPopup}) {
        const auto reported = crashlytics.Exceptions().size();
        if (path == EnergyPopup)
            Hub().OpenNotEnoughEnergyPopup();
        else
            Hub().OpenAddSlotPopup();
        ASSERT_TRUE(game.RunUntil([&] { return game.Find(path) != nullptr; }, 2)) << path;
        EXPECT_TRUE(game.RunUntil([&] { return game.Find(path) == nullptr; }, 5)) << path;
        EXPECT_EQ(crashlytics.Exceptions().size(), reported + 1) << path;
    }
}
