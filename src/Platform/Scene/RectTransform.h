#pragma once
// Position, size and rotation of a scene object inside its parent's rectangle.
//
// The parent rectangle of a root object is the screen (origin bottom left, y up, in pixels). Local
// space has its origin at the object's pivot.
#include <vector>

#include "Platform/Math/Vector2.h"

namespace Platform {

class SceneObject;

class RectTransform {
public:
    explicit RectTransform(SceneObject& owner) : _owner(owner) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    SceneObject& Object() const { return _owner; }
    RectTransform* Parent() const;
    // Moves the object under a new parent (null: a root), keeping its anchored values.
    void SetParent(RectTransform* parent);
    // With worldPositionStays, also recomputes scale, rotation, size and anchored position so the
    // object keeps its place, size and turn on screen (anchors and pivot are kept); a parent scaled to
    // nothing leaves the scale as it was.
    void SetParent(RectTransform* parent, bool worldPositionStays);
    int ChildCount() const;
    RectTransform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    Vector2 localScale{1, 1};
    float localRotation = 0; // degrees around z, counter-clockwise

    // Anchors at the parent's corners and zero offsets: fills the parent.
    void StretchToParent();
    // Sets the size along an axis (0: x, 1: y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsets(Vector2 min, Vector2 max);

    // The rectangle in local space (relative to the pivot).
    Rect rect() const;
    Vector2 Size() const { return rect().size(); }
    // The pivot's position in the parent's local space.
    Vector2 localPosition() const;
    Affine2D LocalToParent() const;
    Affine2D LocalToWorld() const;
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector2 position() const { return LocalToWorld().Apply({0, 0}); }
    // Moves the object so its pivot lands on a world point.
    void SetPosition(Vector2 world);
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector2 corners[4]) const;
    // Axis-aligned world bounds of the corners.
    Rect WorldRect() const;
    bool ContainsWorldPoint(Vector2 world) const;

private:
    Rect ParentRect() const;

    SceneObject& _owner;
};

} // namespace Platform
