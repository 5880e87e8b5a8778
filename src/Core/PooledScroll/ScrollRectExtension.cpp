/*
 * Reads or writes a scroll's velocity on its scrolling axis; a write zeroes the other axis, so
 * sideways drift stops too.
 */
#include "Core/PooledScroll/ScrollRectExtension.h"

float ScrollRectExtension::GetAxisVelocity(const Platform::ScrollRect& scrollRect) {
    return scrollRect.vertical ? scrollRect.velocity.y : scrollRect.velocity.x;
}

void ScrollRectExtension::SetAxisVelocity(Platform::ScrollRect& scrollRect, float velocity) {
    scrollRect.velocity =
        scrollRect.vertical ? Platform::Vector2{0, velocity} : Platform::Vector2{velocity, 0};
}
