/*
 * Runs the step as one coroutine: wait, set the text and move the box, lift the button, point at
 * it, wait for its click. Cleanup follows the try block, so it runs whether the waits finish or
 * throw, and the stored exception goes on to the caller last.
 */
#include "Core/UI/Tutorial/PopupCloseButtonStep.h"

#include "Core/UI/Popup/BasePopup.h"
#include "Core/UI/Tutorial/TutorialContentView.h"
#include "Core/UI/Tutorial/TutorialTargets.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

using namespace Platform;
using namespace TutorialTargets;

PopupCloseButtonStep::PopupCloseButtonStep(std::shared_ptr<ArrowView::Factory> arrowViewFactory)
    : _arrowViewFactory(std::move(arrowViewFactory)) {}

Task<> PopupCloseButtonStep::Run(ObjectRef<BasePopup> basePopup, ObjectRef<TutorialContentView> content,
                                 int viewPos, int delay, CancellationToken token) {
    ObjectRef<ArrowView> arrow;
    ObjectRef<Button> closeRef;
    Lift lift;
    std::exception_ptr failure;
    try {
        BasePopup& popup = Require(basePopup.Get(), "popup to close");
        closeRef = &Require(popup.closeButton.Get(), "close button of the popup");
        // The delay is in milliseconds and the wait in seconds; the double divisor keeps
        // fractions, so 1500 gives 1.5 and not 1.
        co_await Delay(delay / 1000.0, token);

        TutorialContentView& box = Require(content.Get(), "text box");
        if (Text* text = box.textControl.Get()) text->text = CloseText;
        auto move = MoveBox(box, static_cast<float>(viewPos));
        co_await move;

        // Looked up again, because the button may have gone during the two waits above.
        Button& close = Require(closeRef.Get(), "close button of the popup");
        lift = Lift(close.Transform(), box.Transform());
        arrow = PointAt(*_arrowViewFactory, close.Transform(), {0.5f, 0.5f}, {0, 100}, token);
        auto tapped = WaitForClick(closeRef, token);
        co_await tapped;
    } catch (...) {
        failure = std::current_exception();
    }
    lift.PutBack();
    // The tap closes the popup and may take the button with it, hence another lookup.
    if (Button* close = closeRef.Get()) close->Object().SetActive(true);
    Dispose(arrow);
    if (failure) std::rethrow_exception(failure);
}
