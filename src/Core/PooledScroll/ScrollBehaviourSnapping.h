#pragma once
// Glides the list on its node so that the item nearest the middle of the view is centred, once a
// fling has slowed to the threshold or a drag ends while the list still moves slowly. A new drag
// ends a running snap; a snap that ends with an error still ends as a snap (the list gets its
// inertia back) before the error goes on to whoever awaits it.
#include <cstdint>

#include "Core/PooledScroll/BaseScrollMoverBehaviour.h"
#include "Core/PooledScroll/BaseScrollSnappingBehaviour.h"
#include "Core/PooledScroll/ISnappingScroll.h"
#include "Core/PooledScroll/SiblingInterface.h"
#include "Platform/UI/PointerEvents.h"
#include "Platform/UI/ScrollRect.h"

class ScrollBehaviourSnapping : public BaseScrollSnappingBehaviour,
                                public Platform::IBeginDragHandler,
                                public Platform::IEndDragHandler {
public:
    // Template values.
    void SetScrollRect(Platform::ScrollRect* scrollRect) { _scrollRect = scrollRect; }
    void SetMover(BaseScrollMoverBehaviour* mover) { _mover = mover; }
    void SetSnapVelocityThreshold(float velocity) { _snapVelocityThreshold = velocity; }
    void SetSnappingTime(float seconds) { _snappingTime = seconds; }
    void SetMinOffsetForNextStep(float offset) { _minOffsetForNextStep = offset; }

    Platform::Event<>* BeforeSnapping() override { return &_beforeSnapping; }
    Platform::Event<>* AfterSnapping() override { return &_afterSnapping; }
    Platform::Task<> SnapToNearest(Platform::CancellationToken token) override;

    void OnBeginDrag(Platform::PointerEventData& eventData) override;
    void OnEndDrag(Platform::PointerEventData& eventData) override;

    bool IsSnapping() const { return _isSnapping; }

protected:
    void Awake() override;

private:
    Platform::Task<> Snap(std::uint64_t snap, float target, Platform::CancellationToken token);
    ISnappingScroll* Scroll();
    float AxisVelocity() const;
    bool IsAllowed() const;
    void EndSnap();

    Platform::ObjectRef<Platform::ScrollRect> _scrollRect;
    Platform::ObjectRef<BaseScrollMoverBehaviour> _mover;
    float _snapVelocityThreshold = 200;
    float _snappingTime = 0.2f;
    float _minOffsetForNextStep = 20;
    Platform::Event<> _beforeSnapping;
    Platform::Event<> _afterSnapping;
    SiblingInterface<ISnappingScroll> _scrollBehaviour;
    bool _isDrag = false;
    bool _isSnapping = false;
    std::uint64_t _currentSnap = 0;
};
