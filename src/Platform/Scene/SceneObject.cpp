/*
 * Turns changes of the active flag into component hooks and looks up objects by path. SetActive
 * passes a change down the subtree only when the parents are active, and Attach sends a new
 * component through the same activation step. The component flags _awoken and _live record which
 * hooks have run, so Awake runs once and OnEnable alternates with OnDisable.
 */
#include "Platform/Scene/SceneObject.h"

#include "Platform/Scene/Scene.h"

namespace Platform {

SceneObject::SceneObject(Scene& scene, std::string name) : _scene(scene), _name(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children go first so that every reference below reads as none before this object's own.
    _children.clear();
    _components.clear();
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->_parent)
        if (!o->_activeSelf) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Under an inactive ancestor only the flag changes; the hooks run when that ancestor is
    // activated.
    const bool parentActive = !_parent || _parent->activeInHierarchy();
    _activeSelf = active;
    if (parentActive) PropagateActivation(active);
}

void SceneObject::PropagateActivation(bool active) {
    // Snapshot: hooks may add components or children, which handle their own activation, or destroy
    // this object or its components at once.
    const ObjectRef<SceneObject> self(this);
    std::vector<ObjectRef<Component>> components;
    for (auto& c : _components)
        components.emplace_back(c.get());
    for (auto& c : components) {
        if (!c) continue;
        if (active)
            ActivateComponent(*c);
        else
            DeactivateComponent(*c);
    }
    // The members below may be read only if the hooks left this object alive.
    if (!self) return;
    std::vector<ObjectRef<SceneObject>> children;
    for (auto& child : _children)
        children.emplace_back(child.get());
    // A child switched off by itself keeps its state, and one that a hook moved to another parent
    // is left to that parent.
    for (auto& child : children)
        if (child && child->_activeSelf && child->_parent == this) child->PropagateActivation(active);
}

void SceneObject::ActivateComponent(Component& component) {
    // Asked for each component, because an earlier hook in the same pass may have switched the
    // object off again.
    if (!activeInHierarchy()) return;
    if (!component._awoken) {
        const ObjectRef<Component> alive(&component);
        // Awake runs even for a disabled component; only OnEnable depends on _enabled.
        component._awoken = true;
        component.Awake();
        if (!alive) return; // Awake ended its object at once
    }
    // All tested after Awake, which may have disabled the component, deactivated the object or
    // already made the component live through a nested activation.
    if (component._enabled && !component._live && activeInHierarchy()) {
        component._live = true;
        component.OnEnable();
    }
}

void SceneObject::DeactivateComponent(Component& component) {
    if (!component._live) return;
    component._live = false;
    component.OnDisable();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    // The owner is set and the component stored before any hook runs, so Awake can already find
    // its object and its neighbours.
    component->_object = this;
    Component& ref = *component;
    _components.push_back(std::move(component));
    ActivateComponent(ref);
}

SceneObject& SceneObject::CreateChild(std::string name) {
    return _scene.CreateObject(std::move(name), &_transform);
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    // An empty path gives this object, and "a/" gives the same as "a". Only the first child with a
    // matching name is followed, with no return to a later namesake.
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto segment = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : current->_children)
            if (child->_name == segment) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

void SceneObject::Destroy() {
    // Repeated requests queue the object once; it stays in the tree until the scene flushes the
    // queue.
    if (_destroyQueued) return;
    _destroyQueued = true;
    _scene.QueueDestroy(*this);
}

} // namespace Platform
