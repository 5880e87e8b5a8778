/*
 * Exercises the start view without its controller: the rotating tips, the counter of discovered
 * elements and the progress display. Tests use the gap between MakeView and the first frame to
 * change tips or read the initial state, then advance the clock and read the widgets back.
 */
#include <gtest/gtest.h>

#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "StartGameFixture.h"
#include "support/LogCapture.h"

using namespace Platform;
using TestSupport::StartGameFixture;

namespace {

// The tips shown over the given time, one entry per change.
std::vector<std::string> TipsShown(StartGameFixture& f, double seconds) {
    std::vector<std::string> shown;
    for (double t = 0; t < seconds; t += 1.0 / 60) {
        f.Frame();
        const std::string& tip = f.view->splashTooltipsText->text;
        // Empty text is skipped, so a blank moment between tips neither adds an entry nor makes
        // the same tip count twice.
        if (!tip.empty() && (shown.empty() || shown.back() != tip)) shown.push_back(tip);
    }
    return shown;
}

} // namespace

TEST(StartGameUIView, TipsRotateInListOrderFromAnyPhraseButTheLast) {
    struct Case {
        std::vector<std::string> tips;
        std::vector<std::string> shown; // over 9 s: a new tip every 4 s
    } cases[] = {
        {{"only"}, {"only"}},
        {{"first", "second"}, {"first", "second", "first"}},
    };
    // The lists are short enough to fix the starting tip: leaving out the last of two leaves just
    // "first". Changes at about 4 and 8 seconds then give first, second, first within the 9
    // seconds.
    for (const auto& c : cases) {
        StartGameFixture f;
        f.MakeView().tooltips = c.tips;
        EXPECT_EQ(TipsShown(f, 9), c.shown);
    }
}

TEST(StartGameUIView, AnEmptyTipListEndsTheRotationWithALoggedError) {
    // Declared before the fixture, so it is destroyed after it and still captures during teardown.
    TestSupport::LogCapture log;
    StartGameFixture f;
    f.MakeView().tooltips.clear();
    f.Frame();
    EXPECT_TRUE(log.Contains("ShowTooltips Error: "));
}

TEST(StartGameUIView, TheCounterShowsTheDefaultUntilACountIsStored) {
    StartGameFixture f;
    auto& view = f.MakeView();
    f.Frame();
    // The store is new and the configuration service has not been initialised, so neither can
    // supply a number.
    EXPECT_EQ(view.discoveredElementsText->text, "225067");
}

TEST(StartGameUIView, TheCounterCountsUpToALargerWorldTotalAndRemembersIt) {
    // A total the common configuration does not store itself, so only the view can remember it.
    const int total = CommonConfigService::DiscoveredElementsThreshold;
    StartGameFixture f;
    // Written before the view's first frame, which is when the counter takes its starting value.
    f.prefs->SetInt("DiscoveredElements", 2000);
    auto& view = f.MakeView();
    f.Frame();
    EXPECT_EQ(view.discoveredElementsText->text, "2000");
    // The answer must be in place before Init asks for it.
    f.AnswerCommonConfig(total);
    auto init = f.commonConfigService->Init();
    f.Advance(0.75);
    // Halfway through the 1.5 seconds allowed, the count must have left 2000 without reaching the
    // total, while the store still holds the old number.
    EXPECT_GT(view.DiscoveredElements(), 2000);
    EXPECT_LT(view.DiscoveredElements(), total);
    EXPECT_EQ(f.prefs->GetInt("DiscoveredElements"), 2000) << "stored when the count is done";
    f.Advance(0.75);
    EXPECT_EQ(view.discoveredElementsText->text, std::to_string(total));
    EXPECT_EQ(f.prefs->GetInt("DiscoveredElements"), total);
}

TEST(StartGameUIView, TheCounterStartsAtTheStoredCountAndIgnoresASmallerTotal) {
    StartGameFixture f;
    f.prefs->SetInt("DiscoveredElements", 250000);
    auto& view = f.MakeView();
    f.Frame();
    EXPECT_EQ(view.discoveredElementsText->text, "250000");
    f.AnswerCommonConfig(240000);
    auto init = f.commonConfigService->Init();
    // Longer than the 1.5 seconds in which the upward count above completes, so a wrong move
    // towards 240000 would be visible.
    f.Advance(2);
    EXPECT_EQ(view.discoveredElementsText->text, "250000");
}

TEST(StartGameUIView, TheScreenBrightensAlongAnExponentialCurveAsTheBarFills) {
    EXPECT_FLOAT_EQ(StartGameUIView::GetExponentialProgress(0), 0);
    EXPECT_FLOAT_EQ(StartGameUIView::GetExponentialProgress(1), 1);
    // The expected value equals (e^0.5 - 1) / (e - 1) = 0.6487 / 1.7183 = 0.3775, so at half
    // progress the screen is still darker than a straight line would make it.
    EXPECT_NEAR(StartGameUIView::GetExponentialProgress(0.5f), 0.3775f, 1e-4);

    StartGameFixture f;
    auto& view = f.MakeView();
    EXPECT_FLOAT_EQ(view.progressBar->fillAmount, 0);
    auto half = view.ReportProgress(0.5f, "Config");
    // The text changes within the call, before any frame, while the fill needs time to get there.
    EXPECT_EQ(view.progressText->text, "Loading: Config");
    f.Advance(0.6);
    EXPECT_TRUE(half.IsCompleted());
    EXPECT_FLOAT_EQ(view.progressBar->fillAmount, 0.5f);
    EXPECT_EQ(view.progressValue->text, "50");
    // The overlay runs opposite to the other two: its alpha falls to 0.6225 while the lighting and
    // the image rise to 0.3775. The bar itself stays linear at 0.5.
    EXPECT_NEAR(view.overlay->color.a, 1 - 0.3775f, 1e-3);
    EXPECT_NEAR(view.lightingCanvasGroup->alpha, 0.3775f, 1e-3);
    EXPECT_NEAR(view.stuffImage->color.a, 0.3775f, 1e-3);
}
