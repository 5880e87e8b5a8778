/*
 * Takes a popup through its life on a stepped clock: made inactive, faded in, closed, paused and
 * destroyed. The fixture makes popups through their factory, and the tests advance time between
 * steps, then read the alpha, the sounds played and the tasks handed out. Where a popup is
 * expected to go away it is held by ObjectRef, which tests false after destruction, where a raw
 * pointer would dangle.
 */
#include <gtest/gtest.h>

#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "support/PopupTestScene.h"

using namespace Platform;
using TestSupport::PopupTestScene;

namespace {

struct Fixture : PopupTestScene {
    OfflinePopup* Make() { return offlineFactory->Create(rootCanvas->PopupParent()); }
    // Returns while the fade-in has only begun, so a test that needs the popup fully shown must
    // advance 0.2 s first.
    OfflinePopup* MakeAndOpen() {
        auto* popup = Make();
        popup->Open().Forget();
        return popup;
    }
    static float Alpha(BasePopup* popup) { return popup->Object().GetComponent<CanvasGroup>()->alpha; }
};

} // namespace

TEST(BasePopup, AFactoryMadePopupIsInactiveUntilOpenedThenFadesInOverAFifthOfASecond) {
    Fixture f;
    auto* popup = f.Make();
    EXPECT_FALSE(popup->Object().activeSelf()) << "the template builds it active";
    auto open = popup->Open();
    EXPECT_TRUE(popup->Object().activeSelf());
    EXPECT_FLOAT_EQ(Fixture::Alpha(popup), 0);
    f.Advance(0.1);
    // The bounds halfway through the fade are loose, so the test does not fix the easing curve.
    EXPECT_GT(Fixture::Alpha(popup), 0.2f);
    EXPECT_LT(Fixture::Alpha(popup), 1);
    EXPECT_FALSE(open.IsCompleted());
    f.Advance(0.1);
    EXPECT_FLOAT_EQ(Fixture::Alpha(popup), 1);
    EXPECT_TRUE(open.IsCompleted());
}

TEST(BasePopup, CloseSoundsFadesOutPausesAndDestroysWithTrueForEveryWaiter) {
    Fixture f;
    ObjectRef<BasePopup> popup(f.MakeAndOpen());
    f.Advance(0.2);
    auto early = popup->WaitForCompletion();
    const double start = f.Now();
    auto close = popup->Close();
    auto late = popup->WaitForCompletion();
    ASSERT_EQ(f.sound->played.size(), 1u);
    EXPECT_EQ(f.sound->played[0].kind, GeneralSoundTypes::GeneralPopupClose);
    EXPECT_DOUBLE_EQ(f.sound->played[0].frameTime, start) << "the sound starts with the close";

    f.Advance(0.2);
    // Closing has two stages of 0.2 s: the fade, then a pause with the popup invisible but still
    // alive. Waiters are held until the pause is over, so the total is 0.4 s, give or take one and
    // a half frames.
    ASSERT_TRUE(popup);
    EXPECT_FLOAT_EQ(Fixture::Alpha(popup.Get()), 0);
    EXPECT_FALSE(early.IsCompleted());
    f.RunUntil([&] { return !popup; });
    EXPECT_NEAR(f.Now() - start, 0.4, 1.5 / 60);
    ASSERT_TRUE(close.IsCompleted() && early.IsCompleted() && late.IsCompleted());
    EXPECT_TRUE(early.Result());
    EXPECT_TRUE(late.Result());
    EXPECT_EQ(f.PopupCount(), 0u);
}

TEST(BasePopup, ASecondCloseOrATapWhileClosingCompletesAtOnceAndClosesOnce) {
    Fixture f;
    ObjectRef<OfflinePopup> popup(f.MakeAndOpen());
    f.Advance(0.2);
    SceneObject* closeButton = &popup->closeButton->Object();
    f.input.Tap(*closeButton);
    // A caller that needs the popup gone cannot rely on the task of a repeated Close, which
    // completes while the first is still running; WaitForCompletion is the one that lasts until
    // the end.
    auto second = popup->Close();
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_TRUE(popup) << "the second close does not wait for the first";
    f.input.Tap(*closeButton);
    f.Advance(0.5);
    EXPECT_FALSE(popup);
    EXPECT_EQ(f.sound->Count(GeneralSoundTypes::GeneralPopupClose), 1);
}

TEST(BasePopup, TheFirstResultWinsAndADestroyedPopupReleasesItsWaitersWithFalse) {
    Fixture f;
    auto* decided = f.MakeAndOpen();
    auto* dropped = f.MakeAndOpen();
    auto decidedWait = decided->WaitForCompletion();
    auto droppedWait = dropped->WaitForCompletion();
    // The result is settled before the close, so the true that closing would give comes too late
    // and the waiter gets false.
    decided->Tcs().TrySetResult(false);
    decided->Close().Forget();
    dropped->Object().Destroy(); // no Close: e.g. its parent went away
    f.Advance(0.5);
    ASSERT_TRUE(decidedWait.IsCompleted());
    EXPECT_FALSE(decidedWait.Result());
    ASSERT_TRUE(droppedWait.IsCompleted());
    EXPECT_FALSE(droppedWait.Result());
}

TEST(BasePopup, ACloseWhoseFadeFailsStillCompletesTrueAndDestroysThePopupButFaultsItsTask) {
    Fixture f;
    ObjectRef<BasePopup> popup(f.MakeAndOpen());
    f.Advance(0.2);
    auto wait = popup->WaitForCompletion();
    // Cleared only after the fade-in has finished, so that the close is the step that fails. The
    // error stays in the task of Close, where Result rethrows it; waiters and destruction are not
    // affected.
    popup->canvasGroup = nullptr; // the fade-out cannot run
    auto close = popup->Close();
    f.Advance(0.5);
    ASSERT_TRUE(close.IsCompleted());
    EXPECT_TRUE(close.IsFaulted());
    EXPECT_THROW(close.Result(), std::runtime_error);
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_TRUE(wait.Result()) << "whoever waits learns the popup closed";
    EXPECT_FALSE(popup);
    EXPECT_EQ(f.PopupCount(), 0u);
}

TEST(BasePopup, SpinnerTurnsWhileShownAndOneHideStopsItAfterTwoShows) {
    Fixture f;
    auto* popup = f.MakeAndOpen();
    auto& spinner = popup->Object().Find("Overlay/Spinner")->Transform();
    popup->ShowSpinner();
    popup->ShowSpinner();
    EXPECT_TRUE(popup->overlayTransform->activeSelf());
    f.Advance(0.75);
    // A full turn takes 1.5 s, so 0.75 s gives -180 degrees and 2.25 s in all gives -540. At 240
    // degrees a second, a frame is 4 degrees, and the tolerance of 10 allows for about two frames.
    EXPECT_NEAR(spinner.localRotation, -180, 10);
    f.Advance(1.5);
    EXPECT_NEAR(spinner.localRotation, -540, 10) << "each turn goes on from the last";
    popup->HideSpinner();
    // Hiding keeps the angle reached. Comparing it half a second later shows that the turning
    // itself has ended, not just that the spinner is out of sight.
    const float stopped = spinner.localRotation;
    f.Advance(0.5);
    EXPECT_FALSE(popup->overlayTransform->activeSelf());
    EXPECT_FALSE(popup->spinnerTransform->activeSelf());
    EXPECT_FLOAT_EQ(spinner.localRotation, stopped);
    EXPECT_FALSE(popup->IsSpinning());
}
