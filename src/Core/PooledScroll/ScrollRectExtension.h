#pragma once
// The scroll view's velocity along the axis it scrolls: vertical when it scrolls vertically.
#include "Platform/UI/ScrollRect.h"

class ScrollRectExtension {
public:
    static float GetAxisVelocity(const Platform::ScrollRect& scrollRect);
    static void SetAxisVelocity(Platform::ScrollRect& scrollRect, float velocity);
};
