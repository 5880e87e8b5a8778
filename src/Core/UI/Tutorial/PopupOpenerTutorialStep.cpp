/*
 * Waits for one tap on a button that the caller picks through a getter. The getter runs inside the
 * try block, so a missing screen or button takes the same path as a cancelled wait: clean up, then
 * rethrow.
 */
#include "Core/UI/Tutorial/PopupOpenerTutorialStep.h"

#include "Core/UI/Tutorial/TutorialContentView.h"
#include "Core/UI/Tutorial/TutorialScreen.h"
#include "Core/UI/Tutorial/TutorialTargets.h"
#include "Platform/UI/Button.h"

using namespace Platform;
using namespace TutorialTargets;

PopupOpenerTutorialStep::PopupOpenerTutorialStep(std::shared_ptr<TutorialScreen> classicModeUIView,
                                                 std::shared_ptr<ArrowView::Factory> arrowViewFactory)
    : _classicModeUIView(std::move(classicModeUIView)), _arrowViewFactory(std::move(arrowViewFactory)) {}

Task<> PopupOpenerTutorialStep::Run(ButtonGetter buttonGetter, ObjectRef<TutorialContentView> content,
                                    CancellationToken token) {
    ObjectRef<ArrowView> arrow;
    Lift lift;
    std::exception_ptr failure;
    try {
        TutorialContentView& box = Require(content.Get(), "text box");
        // With the continue button hidden, the tap on the target is what moves the walkthrough on.
        if (Button* next = box.button.Get()) next->Object().SetActive(false);
        const TutorialScreen& screen = Require(_classicModeUIView.get(), "main screen");
        // An empty getter and a getter that returns null end alike, in the failure raised by
        // Require.
        Button& button = Require(buttonGetter ? buttonGetter(screen) : nullptr, "button of the main screen");
        lift = Lift(button.Transform(), box.Transform());
        arrow = PointAt(*_arrowViewFactory, button.Transform(), {0.5f, 0.5f}, {0, 100}, token);
        auto tapped = WaitForClick(&button, token);
        co_await tapped;
    } catch (...) {
        failure = std::current_exception();
    }
    // Also reached when a Require failed before anything was lifted; lift and arrow are then still
    // in their default state.
    lift.PutBack();
    Dispose(arrow);
    if (failure) std::rethrow_exception(failure);
}
