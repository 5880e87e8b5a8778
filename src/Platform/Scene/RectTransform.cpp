/*
 * Turns anchors, pivot, offsets, scale and rotation into rectangles and matrices, and moves
 * objects within the tree of parents. Nothing is cached: each query works from the current public
 * fields up to the root, whose parent rectangle is the scene's screen size. The setters run the
 * same sums backwards, so they hold for the parent rectangle of the moment. Reparenting and
 * reordering move the owning pointers between the child lists of the scene objects.
 */
#include "Platform/Scene/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"

namespace Platform {

RectTransform* RectTransform::Parent() const {
    return _owner._parent ? &_owner._parent->_transform : nullptr;
}

void RectTransform::SetParent(RectTransform* parent) {
    SceneObject* newParent = parent ? &parent->Object() : nullptr;
    if (newParent == _owner._parent) return;
    // A parent inside the object's own subtree would close a loop, and walks up the parents, such
    // as this one, would never end.
    for (SceneObject* p = newParent; p; p = p->_parent)
        if (p == &_owner) return; // never under one's own subtree
    // Read before the move, so that afterwards the hooks run only if the new ancestors change the
    // answer.
    const bool wasActive = _owner.activeInHierarchy();
    Scene& scene = _owner._scene;
    auto& from = scene.SiblingsOf(_owner);
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& o) { return o.get() == &_owner; });
    if (it == from.end()) return;
    // Ownership is taken out before the erase, which would otherwise destroy the object along with
    // its list entry.
    auto owned = std::move(*it);
    from.erase(it);
    _owner._parent = newParent;
    (newParent ? newParent->_children : scene._roots).push_back(std::move(owned));
    const bool isActive = _owner.activeInHierarchy();
    if (wasActive != isActive) _owner.PropagateActivation(isActive);
}

namespace {

struct WorldPose {
    Vector2 scale{1, 1};
    float rotation = 0; // degrees
};

// The lengths of the two transformed axes give the scale, and the direction of the x axis the
// turn: a = 0, b = 2 reads as an x scale of 2 at 90 degrees.
WorldPose PoseOf(const Affine2D& m) {
    return {{std::hypot(m.a, m.b), std::hypot(m.c, m.d)}, std::atan2(m.b, m.a) * 180.f / 3.14159265358979f};
}

// The transform's rectangle, pivot position and placement within a parent rectangle.
Rect RectIn(const RectTransform& t, const Rect& parent) {
    // The anchors' share of the parent plus sizeDelta: in a parent 200 wide, anchors 0.25 to 0.75
    // and a sizeDelta of 20 give 100 + 20 = 120, and a pivot of 0.5 puts the left edge at -60.
    const Vector2 size = Vector2::Scale(t.anchorMax - t.anchorMin, parent.size()) + t.sizeDelta;
    return {-t.pivot.x * size.x, -t.pivot.y * size.y, size.x, size.y};
}

Vector2 PositionIn(const RectTransform& t, const Rect& parent) {
    const Vector2 anchorLow = parent.min() + Vector2::Scale(t.anchorMin, parent.size());
    const Vector2 anchorHigh = parent.min() + Vector2::Scale(t.anchorMax, parent.size());
    // The pivot also picks the point between the anchors that anchoredPosition is measured from:
    // anchors at -50 and 50 with pivot 0.5 give 0, with pivot 1 they give 50.
    const Vector2 reference = anchorLow + Vector2::Scale(anchorHigh - anchorLow, t.pivot);
    return reference + t.anchoredPosition;
}

// The rightmost factor applies first: scale, then turn, both about the pivot, then the move into
// the parent's space.
Affine2D LocalToParentIn(const RectTransform& t, const Rect& parent) {
    return Affine2D::Translation(PositionIn(t, parent)) * Affine2D::Rotation(t.localRotation) *
           Affine2D::Scaling(t.localScale);
}

} // namespace

void RectTransform::SetParent(RectTransform* parent, bool worldPositionStays) {
    if (!worldPositionStays) {
        SetParent(parent);
        return;
    }
    // Pose, size and pivot position are measured under the old parent, since the same fields mean
    // something else under the new one.
    const WorldPose before = PoseOf(LocalToWorld());
    const Vector2 size = rect().size();
    const Vector2 world = position();
    SetParent(parent);
    const WorldPose parentPose = Parent() ? PoseOf(Parent()->LocalToWorld()) : WorldPose{};
    if (parentPose.scale.x != 0 && parentPose.scale.y != 0)
        localScale = {before.scale.x / parentPose.scale.x, before.scale.y / parentPose.scale.y};
    // Dividing out the parent's scale and subtracting its turn leaves the local part: a world
    // scale of 2 under a parent at 4 becomes 0.5, and 90 degrees under 30 becomes 60.
    localRotation = before.rotation - parentPose.rotation;
    SetSizeWithCurrentAnchors(0, size.x);
    SetSizeWithCurrentAnchors(1, size.y);
    SetPosition(world);
}

int RectTransform::ChildCount() const {
    return static_cast<int>(_owner._children.size());
}

RectTransform* RectTransform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return &_owner._children[static_cast<size_t>(index)]->_transform;
}

int RectTransform::GetSiblingIndex() const {
    const auto& siblings = _owner._scene.SiblingsOf(_owner);
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &_owner) return static_cast<int>(i);
    return -1;
}

// The index is the final place, counted after the object has left the list: moving A to 2 in A, B,
// C first leaves B, C and then gives B, C, A. Out-of-range values are clamped to the ends.
void RectTransform::SetSiblingIndex(int index) {
    auto& siblings = _owner._scene.SiblingsOf(_owner);
    const int current = GetSiblingIndex();
    if (current < 0) return;
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto owned = std::move(siblings[static_cast<size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + index, std::move(owned));
}

void RectTransform::SetAsLastSibling() {
    // Larger than a real sibling count, so the clamp turns it into the last index.
    SetSiblingIndex(1 << 30);
}
void RectTransform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

Rect RectTransform::ParentRect() const {
    if (auto* parent = Parent()) return parent->rect();
    const Vector2 screen = _owner._scene.ScreenSize();
    return {0, 0, screen.x, screen.y};
}

Rect RectTransform::rect() const {
    return RectIn(*this, ParentRect());
}

// Solves the size formula of RectIn for sizeDelta: a width of 150 with anchors 0 to 1 in a parent
// 200 wide needs 150 - 200 = -50.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Vector2 parentSize = ParentRect().size();
    if (axis == 0)
        sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parentSize.x;
    else
        sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parentSize.y;
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition - Vector2::Scale(sizeDelta, pivot);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::One() - pivot);
}

// Inverse of offsetMin and offsetMax: from -10 to 30 with pivot 0.5 gives a sizeDelta of 40 and an
// anchoredPosition of 10, and 10 - 20 is -10 again.
void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    sizeDelta = max - min;
    anchoredPosition = min + Vector2::Scale(sizeDelta, pivot);
}

Vector2 RectTransform::localPosition() const {
    return PositionIn(*this, ParentRect());
}

Affine2D RectTransform::LocalToParent() const {
    return LocalToParentIn(*this, ParentRect());
}

Affine2D RectTransform::LocalToWorld() const {
    // From the root down, each level's rectangle made once from its parent's rather than again for
    // every level below it; the same products in the same order as level by level.
    constexpr int MaxDepth = 64;
    const RectTransform* chain[MaxDepth];
    int depth = 0;
    for (const RectTransform* t = this; t; t = t->Parent()) {
        // Deeper than the array holds, the parent's matrix comes from a recursive call; Parent()
        // can't be null here, as the walk has already passed it.
        if (depth == MaxDepth) {
            const Affine2D local = LocalToParent();
            return Parent()->LocalToWorld() * local;
        }
        chain[depth++] = t;
    }
    const RectTransform& root = *chain[depth - 1];
    Rect parent = root.ParentRect();
    Affine2D world = LocalToParentIn(root, parent);
    parent = RectIn(root, parent);
    // On entry to each turn, parent is the rectangle of chain[i + 1], so the placement must be
    // computed before parent is replaced by this level's own.
    for (int i = depth - 2; i >= 0; --i) {
        world = world * LocalToParentIn(*chain[i], parent);
        parent = RectIn(*chain[i], parent);
    }
    return world;
}

void RectTransform::SetPosition(Vector2 world) {
    const Vector2 inParent = Parent() ? Parent()->WorldToLocal().Apply(world) : world;
    // PositionIn adds anchoredPosition unscaled, so shifting it by the gap moves the pivot by
    // exactly that gap.
    anchoredPosition += inParent - localPosition();
}

void RectTransform::GetWorldCorners(Vector2 corners[4]) const {
    const Rect r = rect();
    const Affine2D m = LocalToWorld();
    corners[0] = m.Apply({r.xMin(), r.yMin()});
    corners[1] = m.Apply({r.xMin(), r.yMax()});
    corners[2] = m.Apply({r.xMax(), r.yMax()});
    corners[3] = m.Apply({r.xMax(), r.yMin()});
}

Rect RectTransform::WorldRect() const {
    Vector2 c[4];
    GetWorldCorners(c);
    // Rotation or negative scale can make any corner the extreme one, so the four are compared
    // rather than two opposite ones.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    const Affine2D m = LocalToWorld();
    // Scaled to nothing it covers no point; its inverse would read as the identity.
    if (m.a * m.d - m.b * m.c == 0) return false;
    // Testing in local space respects rotation, where WorldRect would also take in points beside a
    // turned rectangle.
    return rect().Contains(m.Inverse().Apply(world));
}

} // namespace Platform
