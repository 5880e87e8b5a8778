#include "Platform/UI/LayoutRebuilder.h"

#include <algorithm>

#include "Platform/Log/Log.h"
#include "Platform/Scene/Scene.h"
#include "Platform/UI/ILayoutElement.h"
#include "Platform/UI/LayoutController.h"

namespace Platform {

namespace {

enum class Axis { Horizontal, Vertical };

bool HasActiveController(const SceneObject& object, bool groupsOnly) {
    for (const auto& c : object.Components()) {
        const auto* controller = dynamic_cast<const LayoutController*>(c.get());
        if (controller && controller->IsActiveAndEnabled() && (!groupsOnly || controller->IsLayoutGroup()))
            return true;
    }
    return false;
}

int Depth(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* o = object.Parent(); o; o = o->Parent())
        ++depth;
    return depth;
}

// Bottom up: the children's sizes are known before their parent sums them.
void Calculate(RectTransform& rect, Axis axis) {
    SceneObject& object = rect.Object();
    if (!object.activeInHierarchy()) return;
    std::vector<ILayoutElement*> elements;
    for (const auto& c : object.Components())
        if (auto* element = dynamic_cast<ILayoutElement*>(c.get()); element && c->IsActiveAndEnabled())
            elements.push_back(element);
    // An object without layout components ends the layout below it: whatever is under it is laid out
    // as a layout of its own.
    if (elements.empty() && !HasActiveController(object, true)) return;
    for (int i = 0; i < rect.ChildCount(); ++i)
        Calculate(*rect.GetChild(i), axis);
    for (auto* element : elements) {
        if (axis == Axis::Horizontal)
            element->CalculateLayoutInputHorizontal();
        else
            element->CalculateLayoutInputVertical();
    }
}

// Top down: a parent sizes its children before they place theirs.
template <class Remember> void Control(RectTransform& rect, Axis axis, Remember&& remember) {
    SceneObject& object = rect.Object();
    if (!object.activeInHierarchy()) return;
    std::vector<LayoutController*> controllers;
    for (const auto& c : object.Components())
        if (auto* controller = dynamic_cast<LayoutController*>(c.get());
            controller && c->IsActiveAndEnabled())
            controllers.push_back(controller);
    if (controllers.empty()) return;
    auto set = [axis](LayoutController& c) {
        if (axis == Axis::Horizontal)
            c.SetLayoutHorizontal();
        else
            c.SetLayoutVertical();
    };
    for (auto* c : controllers)
        if (!c->IsLayoutGroup()) set(*c);
    for (auto* c : controllers)
        if (c->IsLayoutGroup()) set(*c);
    // Taken before the children run, so a child that then changes a size this controller read
    // (a fitter on a child) shows up as a change and is laid out again.
    if (axis == Axis::Vertical)
        for (auto* c : controllers)
            remember(*c);
    for (int i = 0; i < rect.ChildCount(); ++i)
        Control(*rect.GetChild(i), axis, remember);
}

} // namespace

LayoutRebuilder& LayoutRebuilder::Of(Scene& scene) {
    return scene.System<LayoutRebuilder>();
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    RectTransform* root = &rect;
    while (RectTransform* parent = root->Parent()) {
        if (!HasActiveController(parent->Object(), true)) break;
        root = parent;
    }
    if (root == &rect && !HasActiveController(rect.Object(), false)) return;
    Of(rect.Object().GetScene()).Mark(root->Object());
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
    auto& rebuilder = Of(layoutRoot.Object().GetScene());
    std::erase_if(rebuilder._pending, [&](const auto& p) { return !p || p.Get() == &layoutRoot.Object(); });
    rebuilder.Rebuild(layoutRoot);
}

void LayoutRebuilder::Mark(SceneObject& root) {
    for (const auto& p : _pending)
        if (p.Get() == &root) return;
    _pending.emplace_back(&root);
}

void LayoutRebuilder::RebuildPending() {
    // Laying out may mark more (an element that resizes when its width is set); a few rounds settle it.
    constexpr int MaxRounds = 8;
    for (int round = 0; round < MaxRounds && !_pending.empty(); ++round) {
        auto batch = std::exchange(_pending, {});
        std::erase_if(batch, [](const auto& p) { return !p; });
        std::stable_sort(batch.begin(), batch.end(),
                         [](const auto& a, const auto& b) { return Depth(*a) < Depth(*b); });
        for (auto& root : batch)
            if (root && root->activeInHierarchy()) Rebuild(root->Transform());
    }
    if (!_pending.empty())
        Log::Warning("Layout still changing after {} rebuilds; the rest waits a frame", MaxRounds);
}

void LayoutRebuilder::BeforeDraw() {
    std::erase_if(_watched, [](const auto& w) { return !w; });
    for (const auto& w : _watched)
        if (w->IsActiveAndEnabled() && w->InputsDigest() != w->_laidOutDigest) w->SetDirty();
    RebuildPending();
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
    const auto remember = [](LayoutController& c) { c._laidOutDigest = c.InputsDigest(); };
    Calculate(root, Axis::Horizontal);
    Control(root, Axis::Horizontal, remember);
    Calculate(root, Axis::Vertical);
    Control(root, Axis::Vertical, remember);
}

void LayoutRebuilder::Watch(LayoutController& controller) {
    for (const auto& w : _watched)
        if (w.Get() == &controller) return;
    _watched.emplace_back(&controller);
}

void LayoutRebuilder::Unwatch(LayoutController& controller) {
    std::erase_if(_watched, [&](const auto& w) { return !w || w.Get() == &controller; });
}

} // namespace Platform
