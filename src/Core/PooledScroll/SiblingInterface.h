#pragma once
// A component on a node seen through one of its interfaces, or a stand-in (possibly none) when the
// node has no such component or it has been destroyed since.
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Scene/SceneObject.h"

template <class T> class SiblingInterface {
public:
    explicit SiblingInterface(T* fallback = nullptr) : _fallback(fallback) {}

    static SiblingInterface Find(const Platform::SceneObject& node, T* fallback = nullptr) {
        SiblingInterface found(fallback);
        for (const auto& component : node.Components())
            if (auto* match = dynamic_cast<T*>(component.get())) {
                found._component = component.get();
                found._found = match;
                break;
            }
        return found;
    }

    T* Get() const { return _component ? _found : _fallback; }
    bool IsComponent() const { return static_cast<bool>(_component); }

private:
    Platform::ObjectRef<Platform::Component> _component;
    T* _found = nullptr;
    T* _fallback;
};
