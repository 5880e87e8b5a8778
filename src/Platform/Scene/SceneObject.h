#pragma once
// A node of the scene: a name, an active flag, a rect transform, components and ordered children.
// Children are owned by their parent, root objects by the Scene.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Scene/RectTransform.h"

namespace Platform {

class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Scene& GetScene() const { return _scene; }
    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const LivenessToken& Liveness() const { return _alive; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    RectTransform& Transform() { return _transform; }
    const RectTransform& Transform() const { return _transform; }
    SceneObject* Parent() const { return _parent; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
    // Makes a new active child at the end of the children.
    SceneObject& CreateChild(std::string name);
    // A descendant by a "/"-separated path of names, or null.
    SceneObject* Find(std::string_view path) const;

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // The first component of type T (a class or an interface it implements), or null.
    template <class T> T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* match = dynamic_cast<T*>(c.get())) return match;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components)
            if (auto* match = dynamic_cast<T*>(c.get())) found.push_back(match);
        return found;
    }
    // Depth first, this object included.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* own = GetComponent<T>()) return own;
        for (const auto& child : _children)
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <class T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->_parent)
            if (auto* match = o->GetComponent<T>()) return match;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Destroys the object and its children at the end of the frame.
    void Destroy();
    bool IsDestroyQueued() const { return _destroyQueued; }

private:
    friend class Scene;
    friend class RectTransform;
    friend class Component;

    template <class T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* c : GetComponents<T>())
            found.push_back(c);
        for (const auto& child : _children)
            child->CollectInChildren(found, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    // Runs the hooks of every component in this subtree that changes state.
    void PropagateActivation(bool active);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);

    Scene& _scene;
    std::string _name;
    LivenessToken _alive = std::make_shared<const bool>(true);
    bool _activeSelf = true;
    bool _destroyQueued = false;
    SceneObject* _parent = nullptr;
    RectTransform _transform{*this};
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

} // namespace Platform
