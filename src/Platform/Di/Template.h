#pragma once
// A screen template: a builder that makes a fresh object tree under a parent, wires the view's fields
// to its children and asks the container for the view's collaborators.
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "Platform/Di/DiError.h"
#include "Platform/Scene/SceneObject.h"

namespace Platform {

class DiContainer;

using Template = std::function<SceneObject*(RectTransform* parent, DiContainer& container)>;

// Makes an instance of the template under the parent (null: a root object) and returns its T: the
// root object itself when T is SceneObject, otherwise the first T in the new tree, inactive objects
// included. Throws DiError when the template is empty, makes nothing, or makes no T; in the last case
// the new tree is destroyed.
template <class T>
T* InstantiateTemplate(const Template& tmpl, RectTransform* parent, DiContainer& container) {
    if (!tmpl) throw DiError("the template for " + DiError::Describe(typeid(T), "") + " is missing");
    SceneObject* root = tmpl(parent, container);
    if (!root) throw DiError("the template for " + DiError::Describe(typeid(T), "") + " made no object");
    if constexpr (std::is_same_v<T, SceneObject>) {
        return root;
    } else {
        T* found = root->GetComponentInChildren<T>(true);
        if (found) return found;
        const std::string name = root->name();
        root->Destroy();
        throw DiError("the template for " + DiError::Describe(typeid(T), "") + " made '" + name +
                      "', which has no such component");
    }
}

namespace Detail {

// The liveness of a scene object or component (or of the component behind an interface), if any.
template <class T> std::optional<std::weak_ptr<const bool>> LivenessOf(const T* object) {
    if (!object) return std::nullopt;
    if constexpr (requires { object->Liveness(); }) {
        return std::weak_ptr<const bool>(object->Liveness());
    } else if constexpr (std::is_polymorphic_v<T>) {
        if (const auto* component = dynamic_cast<const Component*>(object))
            return std::weak_ptr<const bool>(component->Liveness());
        if (const auto* sceneObject = dynamic_cast<const SceneObject*>(object))
            return std::weak_ptr<const bool>(sceneObject->Liveness());
    }
    return std::nullopt;
}

// A shared_ptr that does not own its target: for objects the scene owns.
template <class T> std::shared_ptr<T> NonOwning(T* object) {
    return std::shared_ptr<T>(std::shared_ptr<T>(), object);
}

} // namespace Detail

} // namespace Platform
