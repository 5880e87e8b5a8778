/*
 * Shows the result until the completion source is settled, either by the text box's button or by
 * the token. Everything changed on the way (the panel's layout, the tile's click action, the
 * parents of tile and desk) is undone after the try block, on success and failure alike. The views
 * are held as ObjectRefs and looked up again there, since they may be gone by then.
 */
#include "Core/UI/Tutorial/ResultElementTutorialStep.h"

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/FlexElements/FlexElementPanelView.h"
#include "Core/UI/PreparingDesk/PreparingDeskView.h"
#include "Core/UI/Tutorial/TutorialContentView.h"
#include "Core/UI/Tutorial/TutorialScreen.h"
#include "Core/UI/Tutorial/TutorialTargets.h"
#include "Platform/UI/Button.h"

using namespace Platform;
using namespace TutorialTargets;

ResultElementTutorialStep::ResultElementTutorialStep(PreparingDeskView* preparingDeskView,
                                                     std::shared_ptr<ArrowView::Factory> arrowViewFactory,
                                                     std::shared_ptr<TutorialScreen> classicModeUIView,
                                                     FlexElementPanelView* flexElementPanelView)
    : _preparingDeskView(preparingDeskView), _arrowViewFactory(std::move(arrowViewFactory)),
      _classicModeUIView(std::move(classicModeUIView)), _flexElementPanelView(flexElementPanelView) {}

Task<> ResultElementTutorialStep::Run(std::shared_ptr<Element> paramElement,
                                      ObjectRef<TutorialContentView> content, CancellationToken token) {
    // A settled source cannot be used again, so each run starts with a new one. The callbacks
    // capture their own copy and so stay tied to the run that made them.
    _completion = CompletionSource<>();
    ObjectRef<PreparingDeskView> deskRef = _preparingDeskView;
    ObjectRef<FlexElementPanelView> panelRef = _flexElementPanelView;
    ObjectRef<ArrowView> tileArrow;
    ObjectRef<ElementButton> tileRef;
    std::function<void(std::shared_ptr<Element>)> action;
    Lift tileLift;
    Subscription continueListener;
    CancellationRegistration registration;
    std::exception_ptr failure;
    try {
        TutorialContentView& box = Require(content.Get(), "text box");
        Button& next = Require(box.button.Get(), "button of the text box");
        next.Object().SetActive(true);
        continueListener =
            next.onClick.AddListener([completion = _completion]() mutable { completion.TrySetResult(); });
        FlexElementPanelView& panel = Require(panelRef.Get(), "recently used panel");
        Require(paramElement.get(), "result element");
        // Awaited before the search, so a tile is picked and lifted only after the panel has
        // finished switching its layout off.
        auto freeze = panel.LayoutSwitcher(false);
        co_await freeze;

        for (ElementButton* tile : panel.GetElements())
            if (tile->GetElement() && tile->GetElement()->Name == paramElement->Name) {
                // Elements are matched by name, not by pointer, and the first match wins. With no
                // match tileRef stays empty and the Require below fails.
                tileRef = tile;
                break;
            }
        ElementButton& tile = Require(tileRef.Get(), "tile of " + paramElement->Name);
        // The action is saved and cleared so that tapping the lifted tile does nothing during the
        // step; the cleanup puts it back.
        action = tile.ClickAction;
        tile.ClickAction = nullptr;

        PreparingDeskView& desk = Require(deskRef.Get(), "machine");
        // The returned Lift is not kept: the desk goes back through SetParent at the end, not
        // through PutBack.
        Lift(desk.Transform(), box.Transform());
        // One arrow: the card shows the element, the arrow where it went.
        tileLift = Lift(tile.Transform(), box.Transform());
        tileArrow = PointAt(*_arrowViewFactory, tile.Transform(), {0.5f, 1}, {0, 100}, token);

        // Cancelling makes the await below throw, which leads into the cleanup. If the button was
        // pressed first, TrySetCanceled has no effect.
        registration = token.Register([completion = _completion]() mutable { completion.TrySetCanceled(); });
        auto looked = _completion.GetTask();
        co_await looked;
    } catch (...) {
        failure = std::current_exception();
    }
    if (PreparingDeskView* desk = deskRef.Get()) desk->CancelResultScreen();
    tileLift.PutBack();
    if (ElementButton* tile = tileRef.Get()) tile->ClickAction = action;
    // Not awaited, so the rest of the cleanup does not wait for the layout to switch back on.
    if (FlexElementPanelView* panel = panelRef.Get()) panel->LayoutSwitcher(true).Forget();
    RectTransform* view =
        _classicModeUIView && _classicModeUIView->view ? _classicModeUIView->view() : nullptr;
    // Without a main screen view the desk stays where it is.
    if (PreparingDeskView* desk = deskRef.Get(); desk && view) desk->Transform().SetParent(view, true);
    Dispose(tileArrow);
    registration.Dispose();
    continueListener.Unsubscribe();
    if (failure) std::rethrow_exception(failure);
}
