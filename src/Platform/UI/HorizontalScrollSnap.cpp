/*
 * Keeps the pages of a scroll view laid out and turns drags and page requests into a settled
 * content position. Relayout caches the page count and width in _layout, and the position
 * arithmetic reads that cache: page n rests at content x = -n * width. Update refreshes the cache
 * and, after a change, puts the content back on _currentPage unless a drag or a tween is moving
 * it. OnBeginDrag records where the gesture started; OnEndDrag picks a target from that and hands
 * it to GoToPage, which clamps it, moves the content and then reports the page.
 */
#include "Platform/UI/HorizontalScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/UIContext.h"

namespace Platform {

namespace {

// A child queued for destruction no longer counts, so the pages after it close the gap without
// waiting for it to go.
bool IsPage(const SceneObject& child) {
    return child.activeSelf() && !child.IsDestroyQueued();
}

} // namespace

ScrollRect* HorizontalScrollSnap::Scroll() const {
    return Object().GetComponent<ScrollRect>();
}

RectTransform* HorizontalScrollSnap::Content() const {
    const ScrollRect* scroll = Scroll();
    return scroll ? scroll->content() : nullptr;
}

int HorizontalScrollSnap::PageCount() const {
    const RectTransform* content = Content();
    if (!content) return 0;
    const auto& children = content->Object().Children();
    return static_cast<int>(
        std::count_if(children.begin(), children.end(), [](const auto& child) { return IsPage(*child); }));
}

float HorizontalScrollSnap::PageWidth() const {
    const ScrollRect* scroll = Scroll();
    if (!scroll) return 0;
    const RectTransform* view = scroll->viewport();
    return (view ? *view : Transform()).rect().width;
}

bool HorizontalScrollSnap::Relayout() {
    RectTransform* content = Content();
    if (!content) return false;
    const Layout layout{PageCount(), PageWidth()};
    if (layout == _layout) return false;
    _layout = layout;

    content->anchorMin = {0, 0};
    content->anchorMax = {0, 1};
    content->pivot = {0, 0.5f};
    // Both x anchors are 0, so sizeDelta.x is the full width, while y stretches with the parent.
    // Three pages of 400 give a content of 1200 with pages at 0, 400 and 800.
    content->sizeDelta = {layout.width * static_cast<float>(layout.pages), 0};
    // Only y is reset: x may belong to a drag or a running snap.
    content->anchoredPosition.y = 0;
    int index = 0;
    for (const auto& child : content->Object().Children()) {
        if (!IsPage(*child)) continue;
        RectTransform& page = child->Transform();
        page.anchorMin = {0, 0};
        page.anchorMax = {0, 1};
        page.pivot = {0, 0.5f};
        page.sizeDelta = {layout.width, 0};
        // The index advances for pages only, so a skipped child leaves no hole.
        page.anchoredPosition = {layout.width * static_cast<float>(index++), 0};
    }
    return true;
}

void HorizontalScrollSnap::UpdateLayout() {
    if (!Relayout()) return;
    // A drag or a running snap keeps the content where it is; it ends on a page of the new layout.
    const int last = std::max(0, _layout.pages - 1);
    if (_currentPage > last) {
        // The running snap aims at a page that is gone. Killing it also lets the check below place
        // the content at once, unless a drag is on.
        _snap.Kill();
        SetCurrent(last);
    }
    // A new width moves every page but the first: page 2 rests at -800 with a width of 400 and at
    // -1000 with 500.
    if (!_dragging && !_snap.IsActive()) MoveTo(_currentPage, false);
}

void HorizontalScrollSnap::GoToPage(int page, bool animated) {
    Relayout();
    // Without pages the upper bound below would be -1, and std::clamp needs its low bound not
    // above its high one.
    if (_layout.pages == 0) return;
    const int target = std::clamp(page, 0, _layout.pages - 1);
    // The move starts before the event is raised, so a listener that calls GoToPage replaces this
    // snap and is not overridden by it.
    MoveTo(target, animated);
    SetCurrent(target);
}

void HorizontalScrollSnap::MoveTo(int page, bool animated) {
    RectTransform* content = Content();
    if (!content) return;
    _snap.Kill();
    if (ScrollRect* scroll = Scroll()) scroll->StopMovement();
    const float x = -_layout.width * static_cast<float>(page);
    TweenManager* tweens = animated ? SceneTweens::Find(Object()) : nullptr;
    // With no distance to cover no tween starts, so IsSnapping stays false.
    if (!tweens || snapDuration <= 0 || content->anchoredPosition.x == x) {
        content->anchoredPosition.x = x;
        return;
    }
    _snap = SceneTweens::To<float>(
        *tweens, *this, content, [content] { return content->anchoredPosition.x; },
        [content](float value) { content->anchoredPosition.x = value; }, x, snapDuration);
    _snap.SetEase(snapEase);
}

void HorizontalScrollSnap::SetCurrent(int page) {
    if (page == _currentPage) return;
    _currentPage = page;
    onPageChanged.Invoke(page);
}

void HorizontalScrollSnap::OnBeginDrag(PointerEventData&) {
    const RectTransform* content = Content();
    if (!content || !IsActiveAndEnabled()) return;
    _snap.Kill();
    _dragging = true;
    _dragStartX = content->anchoredPosition.x;
    const UIContext* context = UIContext::Of(Object());
    _dragStartTime = context ? context->FrameTime() : 0;
    // Kept apart from _currentPage, which UpdateLayout may lower during the drag when pages
    // disappear.
    _dragStartPage = _currentPage;
}

void HorizontalScrollSnap::OnEndDrag(PointerEventData&) {
    if (!_dragging) return;
    _dragging = false;
    const RectTransform* content = Content();
    Relayout();
    if (!content || _layout.pages == 0 || _layout.width <= 0) return;

    // Positive towards the next page.
    const float moved = _dragStartX - content->anchoredPosition.x;
    const UIContext* context = UIContext::Of(Object());
    // A drag that ends at the frame time it began has no measurable speed, so only its distance
    // counts.
    const double seconds = context ? context->FrameTime() - _dragStartTime : 0;
    const float speed = seconds > 0 ? static_cast<float>(moved / seconds) : 0;
    // With a width of 400 and the default limits, 80 units are enough at any speed, and 50 units
    // in 0.04 seconds (1250 per second) also count.
    const bool swiped = std::abs(moved) >= swipeDistance * _layout.width || std::abs(speed) >= flickSpeed;

    int target = static_cast<int>(std::lround(-content->anchoredPosition.x / _layout.width));
    // With a width of 400 and a drag from page 1 (x = -400) to x = -500, the nearest page is still
    // 1, but 100 units are a swipe, so the target becomes 2. Ending at x = -1100 rounds to 3,
    // which is kept.
    if (target == _dragStartPage && swiped && moved != 0) target += moved > 0 ? 1 : -1;
    // Reached when the drag caught a snap between two pages: the nearest page can differ from the
    // start page after a tiny movement, and the view then resumes its way to the start page.
    if (target != _dragStartPage && !swiped) target = _dragStartPage;
    // A swipe beyond either end gives -1 or the page count here; GoToPage clamps it back.
    GoToPage(target, true);
}

void HorizontalScrollSnap::Update(float) {
    UpdateLayout();
}

void HorizontalScrollSnap::OnDisable() {
    _dragging = false;
    _snap.Kill();
    // The snap was cut short, so the content jumps to where it was heading: _currentPage already
    // names that page.
    if (RectTransform* content = Content())
        content->anchoredPosition.x = -_layout.width * static_cast<float>(_currentPage);
}

} // namespace Platform
