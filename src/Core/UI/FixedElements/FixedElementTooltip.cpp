/*
 * Lifts the slot view out of its parent into this overlay and later returns it. Show saves parent,
 * sibling index and placement, moves the view and starts the selection in its slots; Hide undoes
 * this in reverse and is reached from the overlay click, from a chosen slot and from Show itself.
 * _fixedElementsView doubles as the "shown" state.
 */
#include "Core/UI/FixedElements/FixedElementTooltip.h"

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/FixedElements/FixedElementSlot.h"
#include "Core/UI/FixedElements/FixedElementsView.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"

using namespace Platform;

void FixedElementTooltip::Construct() {
    if (overlayButton) _overlayClick = overlayButton->onClick.AddListener([this] { Hide(); });
    Object().SetActive(false);
}

Task<> FixedElementTooltip::Show(ElementButton& target, FixedElementsView& fixedElementsView) {
    // Ends a running session first; otherwise the overlay would be saved as the view's original
    // parent.
    Hide();
    std::shared_ptr<Element> element = target.GetElement();
    RectTransform& view = fixedElementsView.Transform();
    RectTransform* parent = view.Parent();
    _fixedElementsView = &fixedElementsView;
    _fixedElementsViewParentTransform = parent ? &parent->Object() : nullptr;
    _index = view.GetSiblingIndex();
    _placement = {view.anchorMin, view.anchorMax, view.pivot, view.anchoredPosition, view.sizeDelta};

    // Same place on screen under the overlay: anchored at the overlay's pivot, sized to its rect.
    Object().SetActive(true);
    // Measured before the parent changes, since the move can alter the rectangle.
    const Rect world = view.WorldRect();
    view.SetParent(&Transform());
    const Affine2D toLocal = Transform().WorldToLocal();
    const Vector2 min = toLocal.Apply(world.min()), max = toLocal.Apply(world.max());
    // Both anchors meet in one point, so sizeDelta is the full size, and local coordinates start
    // at the pivot. With min (-300, -800), max (300, -400) and a centred pivot, the size is 600 x
    // 400 and the position (0, -600).
    view.anchorMin = view.anchorMax = Transform().pivot;
    view.sizeDelta = max - min;
    view.anchoredPosition = min + Vector2{view.pivot.x * (max.x - min.x), view.pivot.y * (max.y - min.y)};

    for (const auto& slot : fixedElementsView.fixedElementSlots)
        if (slot) slot->StartSelect(element, [this] { Hide(); });
    co_return;
}

void FixedElementTooltip::Hide() {
    FixedElementsView* view = _fixedElementsView.Get();
    // Cleared at once, so a nested Hide takes the short path below.
    _fixedElementsView = nullptr;
    if (!view) {
        Object().SetActive(false);
        return;
    }
    RectTransform& t = view->Transform();
    if (SceneObject* parent = _fixedElementsViewParentTransform.Get()) {
        // The parent comes first because the saved anchors and position are relative to it.
        t.SetParent(&parent->Transform());
        t.SetSiblingIndex(_index);
    }
    t.anchorMin = _placement.anchorMin;
    t.anchorMax = _placement.anchorMax;
    t.pivot = _placement.pivot;
    t.anchoredPosition = _placement.anchoredPosition;
    t.sizeDelta = _placement.sizeDelta;
    _fixedElementsViewParentTransform = nullptr;
    Object().SetActive(false);
    for (const auto& slot : view->fixedElementSlots)
        if (slot) slot->StopSelect();
}
