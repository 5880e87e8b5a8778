#pragma once
// A reference to a scene object or component that reads as none once its target is destroyed.
#include <memory>

namespace Platform {

// Shared by an object and every reference to it; expires when the object is destroyed.
using LivenessToken = std::shared_ptr<const bool>;

template <class T> class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    // T must expose Liveness() (SceneObject and Component do).
    ObjectRef(T* target) : _target(target), _alive(target ? target->Liveness() : LivenessToken{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> ObjectRef(const ObjectRef<U>& other)
        : _target(other.Get()), _alive(other.Get() ? other.Get()->Liveness() : LivenessToken{}) {}

    T* Get() const { return _alive.expired() ? nullptr : _target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const ObjectRef& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _target = nullptr;
    std::weak_ptr<const bool> _alive;
};

} // namespace Platform
