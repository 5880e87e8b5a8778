// The daily-bonus popup of a new player, drawn offscreen by the whole program against the local
// backend at half and at full reference size, compared with tests/data/daily_bonus_popup_*.png.
// Regenerate with
//   GAME_UPDATE_REFERENCE_IMAGES=1 build/game_tests --gtest_filter='*DailyBonusPictures*'
// and look at the pictures before committing them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Core/UI/DailyBonus/DailyBonusPopup.h"
#include "support/LocalZone.h"
#include "support/MainScreenFixture.h"
#include "support/ReferencePicture.h"

using namespace Platform;

namespace {

constexpr int Tolerance = 24;
constexpr const char* Player = "daily-bonus-picture-player";

using TestSupport::PictureSize;

// Builds the backend config as JSON text. Day n gets the id "daily-n", and day 7 is the only one
// with two items. The item type doubles as its id.
std::string Config() {
    const auto reward = [](int day, nlohmann::json skus) {
        return nlohmann::json{{"reward_source", "daily_bonus"},
                              {"reward_id", "daily-" + std::to_string(day)},
                              {"many_collects", true},
                              {"skus", std::move(skus)}};
    };
    const auto sku = [](const char* type, int amount) {
        return nlohmann::json{{"sku_id", type}, {"sku_type", type}, {"amount", amount}};
    };
    // Each entry is an object, not a pair led by a string, so nlohmann::json reads the outer
    // braces as an array. The pairs in the return statement below become objects instead.
    nlohmann::json rewards = {reward(1, {sku("gold", 50)}),
                              reward(2, {sku("add_energy", 20)}),
                              reward(3, {sku("gold", 100)}),
                              reward(4, {sku("hint_charge", 2)}),
                              reward(5, {sku("gold", 150)}),
                              reward(6, {sku("add_energy", 50)}),
                              reward(7, {sku("gold", 300), sku("hint_charge", 5)})};
    return nlohmann::json{{"daily_bonus_config", {{"RewardingTime", "10:00:00"}, {"Rewards", rewards}}}}
        .dump();
}

class DailyBonusPictures : public ::testing::TestWithParam<PictureSize> {};

} // namespace

TEST_P(DailyBonusPictures, TheFirstDayOfANewPlayerMatchesItsReference) {
    const PictureSize size = GetParam();
    TestSupport::LocalZone zone;
    TestSupport::DrawnGame drawn(size.width, size.height, Player, Config());
    ASSERT_NE(drawn.renderer, nullptr);
    auto& game = *drawn.game;
    ASSERT_TRUE(drawn.Load());
    // The clock is pinned before the main screen opens, so the countdown reads the same on each
    // run: 08:30 is an hour and a half before the configured 10:00.
    game.runtime.Manual()->SetCalendarNow(DateTime::FromParts(2026, 1, 5, 8, 30, 0, {}, 60)->ToSystemClock());
    ASSERT_NE(TestSupport::EnterMainScreen(game), nullptr);
    // Nothing here opens the popup by hand. The main screen has to bring it up by itself within
    // the limit, or the test stops before drawing.
    ASSERT_TRUE(game.RunUntil([&] { return game.Find("RootCanvas/Popups/DailyBonusPopup") != nullptr; }, 10));
    game.Settle(1); // faded in

    const auto picture = drawn.Capture();
    ASSERT_TRUE(picture);
    // The size suffix picks the reference picture, so each size is compared with its own file.
    TestSupport::ExpectMatchesReference(*picture, "daily_bonus_popup_" + TestSupport::SizeSuffix(size),
                                        Tolerance, size.width);
}

// The suffix also names the test case. GoogleTest needs these names to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sizes, DailyBonusPictures, ::testing::ValuesIn(TestSupport::PictureSizes),
                         [](const auto& info) { return TestSupport::SizeSuffix(info.param); });
