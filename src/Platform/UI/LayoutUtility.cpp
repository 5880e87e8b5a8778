/*
 * Each size query folds one getter, picked by axis, over the object's enabled ILayoutElement
 * components; the ignore query only looks at LayoutElement.
 */
#include "Platform/UI/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/ILayoutElement.h"
#include "Platform/UI/LayoutElement.h"

namespace Platform {

namespace {

using Getter = float (ILayoutElement::*)() const;

// The highest priority wins, and equal priorities take the larger value. Priorities 1, 1 and 0
// with values 50, 80 and 200 give 80: 50 is taken, 80 raises it, and 200 is skipped.
float LayoutProperty(const RectTransform& rect, Getter getter, float defaultValue) {
    float result = defaultValue;
    int priority = INT_MIN;
    for (const auto& c : rect.Object().Components()) {
        const auto* element = dynamic_cast<const ILayoutElement*>(c.get());
        if (!element || !c->IsActiveAndEnabled()) continue;
        const int p = element->layoutPriority();
        if (p < priority) continue;
        const float value = (element->*getter)();
        // A negative value means the element has no say. Skipping it before the priority is raised
        // lets a lower-priority element still supply the size.
        if (value < 0) continue;
        if (p > priority) {
            result = value;
            priority = p;
        } else {
            result = std::max(result, value);
        }
    }
    return result;
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return LayoutProperty(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = LayoutProperty(
        rect, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight, 0);
    // A minimum of 120 with a preferred size of 90 gives 120.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return LayoutProperty(rect, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight,
                          0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (auto* element : rect.Object().GetComponents<LayoutElement>())
        if (element->ignoreLayout() && element->IsActiveAndEnabled()) return true;
    return false;
}

} // namespace Platform
