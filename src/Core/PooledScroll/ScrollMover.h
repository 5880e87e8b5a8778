#pragma once
// The mover on a scroll's node, seen from the scroll: a list or grid whose content is rebuilt or
// disposed ends a running move, which would otherwise go on towards a position of the old content.
#include "Core/PooledScroll/IScrollMover.h"
#include "Core/PooledScroll/NullScrollMover.h"
#include "Core/PooledScroll/SiblingInterface.h"

namespace ScrollMover {

inline void CancelOn(const Platform::SceneObject& node) {
    SiblingInterface<IScrollMover>::Find(node, &NullScrollMover::Instance()).Get()->CancelMove();
}

} // namespace ScrollMover
