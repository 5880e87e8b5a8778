/*
 * Keeps a tree of objects and runs update, destruction and draw passes over it. Component hooks
 * can add or end objects in the middle of a pass, so Update and DestroyImmediate first gather weak
 * references and test each one again before use. Requested destruction waits in a queue that
 * FlushDestroyed drains through DestroyImmediate, which runs the hooks before it frees the memory.
 */
#include "Platform/Scene/Scene.h"

#include <algorithm>
#include <utility>

#include "Platform/Log/Log.h"
#include "Platform/Render/IRenderer.h"

namespace Platform {

namespace {

// An inactive object cuts off its whole subtree, so activeSelf is enough here: every ancestor has
// already passed the same test.
void CollectComponents(SceneObject& object, std::vector<ObjectRef<Component>>& out) {
    if (!object.activeSelf()) return;
    for (const auto& c : object.Components())
        out.emplace_back(c.get());
    for (const auto& child : object.Children())
        CollectComponents(*child, out);
}

// Takes inactive objects too, because a component that was awake earlier still needs its
// OnDestroy.
void CollectAll(SceneObject& object, std::vector<ObjectRef<Component>>& out) {
    for (const auto& c : object.Components())
        out.emplace_back(c.get());
    for (const auto& child : object.Children())
        CollectAll(*child, out);
}

template <class Owned> std::vector<ObjectRef<SceneObject>> Refs(const Owned& objects) {
    std::vector<ObjectRef<SceneObject>> refs;
    refs.reserve(objects.size());
    for (const auto& o : objects)
        refs.emplace_back(o.get());
    return refs;
}

} // namespace

Scene::~Scene() {
    // The list is read afresh on each turn, since hooks may add or end roots.
    while (!_roots.empty())
        DestroyImmediate(*_roots.back());
}

SceneObject& Scene::CreateObject(std::string name, RectTransform* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    // The object lives on the heap, so this reference stays valid when its owner moves into a
    // list.
    SceneObject& ref = *object;
    if (parent) {
        ref._parent = &parent->Object();
        parent->Object()._children.push_back(std::move(object));
    } else {
        _roots.push_back(std::move(object));
    }
    return ref;
}

SceneObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const auto first = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        // Roots may share a name: for "ui/menu", a first "ui" without "menu" does not end the
        // search.
        if (auto* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::vector<std::unique_ptr<SceneObject>>& Scene::SiblingsOf(SceneObject& object) {
    return object._parent ? object._parent->_children : _roots;
}

void Scene::Update(float dt) {
    // Components added during this pass are not in the list and wait for the next Update.
    std::vector<ObjectRef<Component>> components;
    for (const auto& root : _roots)
        CollectComponents(*root, components);
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (!c->_started) {
            c->_started = true;
            c->Start();
            // Start may have ended or disabled its own component; ref is tested first because c
            // would then dangle.
            if (!ref || !c->IsActiveAndEnabled()) continue;
        }
        c->Update(dt);
    }
}

void Scene::FlushDestroyed() {
    // Destroying may queue more (OnDestroy hooks); run until the queue stays empty.
    while (!_destroyQueue.empty()) {
        // Hooks queue into the emptied member while this local batch is walked, so the loop's
        // iterators stay valid.
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& ref : queue)
            if (ref) DestroyImmediate(*ref);
    }
}

void Scene::DestroyImmediate(SceneObject& object) {
    ObjectRef<SceneObject> self(&object);
    // OnDisable for the whole subtree first, then OnDestroy, so no hook sees a half-destroyed neighbour.
    std::vector<ObjectRef<Component>> components;
    CollectAll(object, components);
    for (auto& c : components)
        if (c && c->_live) {
            // Cleared before the hook, so a nested destroy or deactivation does not call OnDisable
            // again.
            c->_live = false;
            c->OnDisable();
        }
    // The exchange marks the component before its hook. If that hook destroys the same object, the
    // nested call handles the remaining components and frees them, and this loop then finds only
    // empty references.
    for (auto& c : components)
        if (c && c->_awoken && !std::exchange(c->_destroyQueued, true)) {
            c->OnDestroy();
            if (c) c->_tasks.CancelAll();
        }
    if (!self) return; // a hook already ended it
    auto& siblings = SiblingsOf(object);
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == siblings.end()) {
        Log::Error("Destroyed object '{}' is not among its parent's children", object.name());
        return;
    }
    // Taken out of the list before it ends, so code run by the destructors no longer finds it
    // among its siblings.
    auto owned = std::move(*it);
    siblings.erase(it);
    owned.reset();
}

void Scene::RunSystemsBeforeDraw() {
    // By index: a pass may make another system.
    for (size_t i = 0; i < _systems.size(); ++i)
        _systems[i].second->BeforeDraw();
}

void Scene::Draw(IRenderer& renderer) {
    DrawContext context{renderer, 1};
    for (auto& root : Refs(_roots))
        if (root) DrawObject(*root, context);
}

void Scene::DrawObject(SceneObject& object, DrawContext& context) {
    if (!object.activeSelf()) return;
    // Alpha set in OnDraw carries to the children and to OnDrawAfterChildren, then is undone:
    // after a change from 1 to 0.5, the next sibling starts at 1 again.
    const float savedAlpha = context.alpha;
    for (const auto& c : object.Components())
        if (c->enabled()) c->OnDraw(context);
    for (const auto& child : object.Children())
        DrawObject(*child, context);
    for (const auto& c : object.Components())
        if (c->enabled()) c->OnDrawAfterChildren(context);
    context.alpha = savedAlpha;
}

} // namespace Platform
