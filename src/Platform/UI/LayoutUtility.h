#pragma once
// Reads the layout sizes of an object from its enabled ILayoutElement components (see ILayoutElement
// for how several elements on one object combine). Axis 0 is the width, 1 the height.
#include "Platform/Scene/RectTransform.h"

namespace Platform {

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the minimum size.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // Whether an enabled LayoutElement on the object asks the parent group to leave it alone.
    static bool IgnoresLayout(const RectTransform& rect);
};

} // namespace Platform
