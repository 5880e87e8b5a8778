#pragma once
// Pages side by side in a horizontal scroll view, snapping to one page at a time. It sits beside a
// ScrollRect on the same object and uses that scroll rect's content and viewport.
//
// The content's active children are the pages, in child order. The snap lays them out itself (no
// layout group on the content): the content stretches over the viewport's height and is as wide as
// all pages; each page is as wide as the viewport and as tall as the content. The layout follows
// the children and the viewport's width in every Update, and at once in UpdateLayout and GoToPage.
//
// Ending a drag snaps to a neighbour of the page the drag began on when the content moved
// swipeDistance (a fraction of a page's width) or moved at flickSpeed (viewport units per second,
// averaged over the drag) in its direction; otherwise it snaps back. A drag across more than half a
// page further goes to the nearest page. The snap animates the content's horizontal position over
// snapDuration of frame time with the runtime's tweens (at once where the runtime has none) and
// stops the scroll rect's own inertia.
//
// CurrentPage is the page the view rests on or snaps to: it changes when a snap or GoToPage begins,
// not while the finger drags. onPageChanged(page) is raised once for every change of it. When the
// pages become fewer than CurrentPage + 1, the view moves at once to the last page left (0 with no
// pages, where nothing snaps).
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tween/Easing.h"
#include "Platform/Tween/Tween.h"
#include "Platform/UI/PointerEvents.h"
#include "Platform/UI/UIEvent.h"

namespace Platform {

class RectTransform;
class ScrollRect;

class HorizontalScrollSnap final : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    float swipeDistance = 0.2f; // of a page's width
    float flickSpeed = 1000;    // viewport units per second
    float snapDuration = 0.25f; // seconds
    Ease snapEase = Ease::OutCubic;
    UIEvent<int> onPageChanged;

    int CurrentPage() const { return _currentPage; }
    // The content's active children; 0 without a scroll rect or content.
    int PageCount() const;
    // Clamped to the pages there are; nothing happens without pages. Raises onPageChanged when the
    // page changes, also when it is not animated.
    void GoToPage(int page, bool animated = true);
    // Lays the pages out now and clamps CurrentPage (see above).
    void UpdateLayout();
    bool IsSnapping() const { return _snap.IsActive(); }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void Update(float dt) override;
    void OnDisable() override;

private:
    struct Layout {
        int pages = 0;
        float width = 0;
        bool operator==(const Layout&) const = default;
    };

    ScrollRect* Scroll() const;
    RectTransform* Content() const;
    float PageWidth() const;
    // Lays out when the pages or the width changed since the last time; returns whether it did.
    bool Relayout();
    void MoveTo(int page, bool animated);
    void SetCurrent(int page);

    Layout _layout;
    int _currentPage = 0;
    Tween _snap;
    bool _dragging = false;
    float _dragStartX = 0;
    double _dragStartTime = 0;
    int _dragStartPage = 0;
};

} // namespace Platform
