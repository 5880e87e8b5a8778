/*
 * Lifts the first active collection row to the text box's layer, leaves one of its buttons usable
 * and waits for a tap on it and then for the delay. A failure or a cancelled token is kept until
 * the row and its list are restored, then passed on to the caller.
 */
#include "Core/UI/Tutorial/ElementInfoTutorial.h"

#include "Core/UI/Collection/CollectionItemView.h"
#include "Core/UI/Tutorial/TutorialContentView.h"
#include "Core/UI/Tutorial/TutorialTargets.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/VerticalLayoutGroup.h"

using namespace Platform;
using namespace TutorialTargets;

ElementInfoTutorial::ElementInfoTutorial(std::shared_ptr<ArrowView::Factory> arrowViewFactory,
                                         RootCanvas* rootCanvas)
    : _arrowViewFactory(std::move(arrowViewFactory)), _rootCanvas(rootCanvas) {}

Task<> ElementInfoTutorial::Run(ButtonGetter btnGetter, ObjectRef<TutorialContentView> content, double delay,
                                CancellationToken token) {
    ObjectRef<ArrowView> arrow;
    ObjectRef<VerticalLayoutGroup> layout;
    Lift lift;
    std::exception_ptr failure;
    try {
        RootCanvas& canvas = Require(_rootCanvas.Get(), "root canvas");
        CollectionItemView& row =
            Require(FindActive<CollectionItemView>(&canvas.Transform()), "collection row");
        for (Button* button : row.Object().GetComponentsInChildren<Button>(true))
            button->interactable = false;
        if (RectTransform* parent = row.Transform().Parent()) {
            layout = parent->Object().GetComponent<VerticalLayoutGroup>();
            // Switched off before the lift, so the list does not close the gap the row leaves.
            if (layout) layout->SetEnabled(false);
        }
        TutorialContentView& box = Require(content.Get(), "text box");
        lift = Lift(row.Transform(), box.Transform());

        // A missing getter and a getter that finds no button both end here as a failure, after
        // which the row is still put back.
        Button& button = Require(btnGetter ? btnGetter(row) : nullptr, "button of the collection row");
        button.interactable = true;
        arrow = PointAt(*_arrowViewFactory, button.Transform(), {0.5f, 1}, {0, 70}, token);
        auto tapped = WaitForClick(&button, token);
        co_await tapped;
        co_await Delay(delay, token);
    } catch (...) {
        failure = std::current_exception();
    }
    // The row returns before the layout is switched on, so the list is arranged with it in place.
    // This is also reached with an empty Lift, when the failure came before the row was lifted.
    lift.PutBack();
    if (VerticalLayoutGroup* group = layout.Get()) group->SetEnabled(true);
    Dispose(arrow);
    if (failure) std::rethrow_exception(failure);
}
