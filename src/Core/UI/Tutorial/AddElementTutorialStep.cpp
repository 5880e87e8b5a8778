/*
 * Puts the given elements into the panel, lifts their tiles to the text box's layer and waits
 * until they have been tapped often enough. Each tile's tap is wrapped to run its former action
 * and then count; the tap that reaches the limit completes the task Run is waiting on. Whatever is
 * changed on a tile gets an undo action in a list, and success, failure and cancellation all pass
 * through the same clean-up. The counter and the completion belong to the object, so one Run at a
 * time.
 */
#include "Core/UI/Tutorial/AddElementTutorialStep.h"

#include <functional>

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/FlexElements/FlexElementPanelView.h"
#include "Core/UI/PreparingDesk/PreparingDeskView.h"
#include "Core/UI/Tutorial/TutorialContentView.h"
#include "Core/UI/Tutorial/TutorialTargets.h"
#include "Platform/Tween/RectTransformTweens.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/HorizontalScrollSnap.h"

using namespace Platform;
using namespace TutorialTargets;

// The panel and the machine are held as references that can become empty; Run checks them when it
// starts, not the constructor.
AddElementTutorialStep::AddElementTutorialStep(FlexElementPanelView* flexElementPanelView,
                                               PreparingDeskView* preparingDeskView,
                                               std::shared_ptr<ArrowView::Factory> arrowViewFactory,
                                               std::shared_ptr<FingerView::Factory> fingerViewFactory)
    : _flexElementPanelView(flexElementPanelView), _preparingDeskView(preparingDeskView),
      _arrowViewFactory(std::move(arrowViewFactory)), _fingerViewFactory(std::move(fingerViewFactory)) {}

namespace {

// Compares by name, not by pointer, and skips tiles that hold no element. Gives null when no tile
// matches, which the caller turns into a failure.
ElementButton* TileOf(const FlexElementPanelView& panel, const std::string& name) {
    for (ElementButton* tile : panel.GetElements())
        if (tile->GetElement() && tile->GetElement()->Name == name) return tile;
    return nullptr;
}

} // namespace

Task<> AddElementTutorialStep::Run(std::vector<std::shared_ptr<Element>> paramElems,
                                   ObjectRef<TutorialContentView> content, CancellationToken token) {
    _completion = CompletionSource<>();
    _step = 0;
    std::vector<std::function<void()>> restore;
    std::vector<std::shared_ptr<CancellationTokenSource>> tileSources;
    std::vector<CancellationRegistration> links;
    CancellationRegistration registration;
    ObjectRef<ArrowView> arrow;
    ObjectRef<FlexElementPanelView> panelRef = _flexElementPanelView;
    std::exception_ptr failure;
    try {
        TutorialContentView& box = Require(content.Get(), "text box");
        // This step moves on by taps on tiles, so the text box's own button is hidden; it is not
        // shown again here.
        if (Button* button = box.button.Get()) button->Object().SetActive(false);
        PreparingDeskView& desk = Require(_preparingDeskView.Get(), "machine");
        FlexElementPanelView& panel = Require(panelRef.Get(), "recently used panel");
        arrow = PointAt(*_arrowViewFactory, desk.Transform(), {0.5f, 1}, {-10, -80}, token);

        // The elements go first in the list, where the first page shows them.
        if (HorizontalScrollSnap* pages = panel.horizontalScrollSnap.Get()) pages->GoToPage(0, false);
        std::vector<ObjectRef<ElementButton>> tiles;
        for (const auto& element : paramElems) {
            Require(element.get(), "element to add");
            panel.AddElement(element);
            ElementButton& tile = Require(TileOf(panel, element->Name), "tile of " + element->Name);
            // Each tile goes before those already moved, so elements A, B end up as B, A in the
            // panel, while the tiles list keeps the order A, B.
            tile.Transform().SetAsFirstSibling();
            tiles.emplace_back(&tile);
        }
        // The layout has to be off before the first tile is lifted, or it would rearrange the
        // tiles that remain.
        auto freeze = panel.LayoutSwitcher(false);
        co_await freeze;

        TweenManager& tweens = SceneTweens::Require(box.Object());
        for (const auto& tileRef : tiles) {
            ElementButton& tile = Require(tileRef.Get(), "tile to lift");
            auto lift = std::make_shared<Lift>(tile.Transform(), box.Transform());
            auto action = tile.ClickAction;
            // Recorded before the tap is replaced, so a failure later in this loop still puts the
            // tile and its own action back.
            restore.push_back([tileRef, lift, action] {
                lift->PutBack();
                if (ElementButton* t = tileRef.Get()) t->ClickAction = action;
            });
            // A source per tile stops that tile's finger and bounce alone; the link makes a
            // cancelled token stop them too.
            auto source = tileSources.emplace_back(std::make_shared<CancellationTokenSource>());
            links.push_back(token.Register([source] { source->Cancel(); }));
            tile.ClickAction = [this, action, source](std::shared_ptr<Element> tapped) {
                if (action) action(std::move(tapped));
                // The count is shared by all tiles: with a limit of 2, two taps on one tile or one
                // on each of two will do. Testing for equality lets a third tap run its action
                // without completing again.
                if (++_step != StepLimit) return;
                source->Cancel();
                source->Dispose();
                _completion.TrySetResult();
            };

            FingerView* finger = _fingerViewFactory->Create(box.Transform().Parent());
            finger->Transform().localScale = {FingerScale, FingerScale};
            // Read after the lift and before the bounce starts, so the finger is placed from the
            // resting position: a tile at y 100 gets its finger at y -350.
            const Vector2 at = tile.Transform().localPosition();
            finger->Transform().anchoredPosition = {at.x, at.y - FingerDrop};
            finger->RunClickAnimation(source->Token());
            restore.push_back([fingerRef = ObjectRef<FingerView>(finger)] {
                if (FingerView* f = fingerRef.Get()) f->Dispose();
            });
            RectTransformTweens::AnchorPosY(tweens, tile.Transform(),
                                            tile.Transform().anchoredPosition.y + 50, 0.5f)
                .SetEase(Ease::InOutQuad)
                .SetLoops(-1, LoopType::Yoyo)
                .SetLink(source->Token());
        }

        // Cancelling ends the wait below as an exception, which leads into the clean-up. The
        // callback holds its own copy of the completion and does not touch the step.
        registration = token.Register([completion = _completion]() mutable { completion.TrySetCanceled(); });
        auto tapped = _completion.GetTask();
        co_await tapped;
    } catch (...) {
        failure = std::current_exception();
    }
    // Animations stop first; a bounce still running would go on moving a tile that has been put
    // back.
    for (auto& source : tileSources)
        source->Cancel();
    for (auto& action : restore)
        action();
    // Switched on once all tiles are back, so the layout arranges the full set. Run does not wait
    // for it to finish.
    if (FlexElementPanelView* panel = panelRef.Get()) panel->LayoutSwitcher(true).Forget();
    Dispose(arrow);
    registration.Dispose();
    if (failure) std::rethrow_exception(failure);
}
