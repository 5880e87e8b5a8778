/*
 * Gathers the children a layout places, stores the totals it reports per axis and converts
 * distances from the top-left corner into anchored positions. The child list is built in the
 * horizontal pass and reused by the vertical one, so the horizontal pass must come first.
 */
#include "Platform/UI/LayoutGroup.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/LayoutUtility.h"

namespace Platform {

void LayoutGroup::CalculateLayoutInputHorizontal() {
    _rectChildren.clear();
    RectTransform& rect = Transform();
    for (int i = 0; i < rect.ChildCount(); ++i) {
        RectTransform* child = rect.GetChild(i);
        if (!child->Object().activeInHierarchy() || LayoutUtility::IgnoresLayout(*child)) continue;
        _rectChildren.push_back(child);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    Set(_totalMin, axis, totalMin);
    Set(_totalPreferred, axis, totalPreferred);
    Set(_totalFlexible, axis, totalFlexible);
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int anchor = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

float LayoutGroup::InnerSize(int axis) const {
    return Get(Transform().rect().size(), axis) - (axis == 0 ? padding.horizontal() : padding.vertical());
}

// With an inner width of 200, content of 140, left padding 10 and centring, the start is 10 + 60 *
// 0.5 = 40.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float surplus = InnerSize(axis) - requiredSpaceWithoutPadding;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// A child of size 50 with pivot 0.5 at pos 10 lands at x = 35, or y = -35.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    const float size = Get(child.sizeDelta, axis);
    if (axis == 0)
        child.anchoredPosition.x = pos + size * child.pivot.x;
    else
        child.anchoredPosition.y = -pos - size * (1 - child.pivot.y);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    // Set before placing, since the position is worked out from sizeDelta.
    Set(child.sizeDelta, axis, size);
    SetChildAlongAxis(child, axis, pos);
}

std::size_t LayoutGroup::CommonInputsDigest() const {
    std::size_t digest = 0;
    const RectTransform& rect = Transform();
    const Vector2 size = rect.rect().size();
    Mix(digest, size.x);
    Mix(digest, size.y);
    Mix(digest, padding.left);
    Mix(digest, padding.right);
    Mix(digest, padding.top);
    Mix(digest, padding.bottom);
    Mix(digest, static_cast<int>(childAlignment));
    // Child addresses are mixed in order, so that a reorder shows in the digest.
    for (int i = 0; i < rect.ChildCount(); ++i) {
        const SceneObject& child = rect.GetChild(i)->Object();
        Mix(digest, &child);
        Mix(digest, child.activeSelf());
    }
    return digest;
}

} // namespace Platform
