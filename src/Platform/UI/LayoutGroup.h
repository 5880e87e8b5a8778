#pragma once
// Base of the layout groups: places the active children of its object (those not ignoring layout)
// inside its rectangle less the padding, and reports the sizes that arrangement needs to its own
// parent layout or fitter.
//
// Placed children get both anchors at the parent's top-left corner; their anchored position then is
// the offset of their pivot from that corner (y negative downwards).
#include <vector>

#include "Platform/Math/Vector2.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/ILayoutElement.h"
#include "Platform/UI/LayoutController.h"
#include "Platform/UI/RectOffset.h"
#include "Platform/UI/TextAnchor.h"

namespace Platform {

class LayoutGroup : public LayoutController, public ILayoutElement {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    bool IsLayoutGroup() const override { return true; }

    // Collects the children to lay out; overrides call it first.
    void CalculateLayoutInputHorizontal() override;

    float minWidth() const override { return _totalMin.x; }
    float preferredWidth() const override { return _totalPreferred.x; }
    float flexibleWidth() const override { return _totalFlexible.x; }
    float minHeight() const override { return _totalMin.y; }
    float preferredHeight() const override { return _totalPreferred.y; }
    float flexibleHeight() const override { return _totalFlexible.y; }
    int layoutPriority() const override { return 0; }

protected:
    // The children being laid out, valid during a rebuild.
    const std::vector<RectTransform*>& rectChildren() const { return _rectChildren; }

    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return Get(_totalMin, axis); }
    float GetTotalPreferredSize(int axis) const { return Get(_totalPreferred, axis); }
    float GetTotalFlexibleSize(int axis) const { return Get(_totalFlexible, axis); }

    // 0, 0.5 or 1: where the alignment puts spare room along an axis (0: left or top).
    float GetAlignmentOnAxis(int axis) const;
    // Where content of the given size (without padding) starts along an axis, after the padding and
    // the alignment's share of the spare room.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float InnerSize(int axis) const;
    // pos is the distance of the child's edge from the parent's left (axis 0) or top (axis 1) edge.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

    // The padding, alignment, own size and the order and active flags of the children.
    std::size_t CommonInputsDigest() const;

    static float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
    static void Set(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

private:
    std::vector<RectTransform*> _rectChildren;
    Vector2 _totalMin;
    Vector2 _totalPreferred;
    Vector2 _totalFlexible;
};

} // namespace Platform
