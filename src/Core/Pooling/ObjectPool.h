#pragma once
// A last-in-first-out pool that tells its listener about every step.
//
// The pool owns only the parked objects; an object handed out belongs to whoever took it until it is
// released. Objects that the scene owns (anything with a liveness token) are parked as references
// that read as none once the scene destroys them, so a torn-down scene never leaves the pool holding
// dead objects.
#include <algorithm>
#include <cassert>
#include <vector>

#include "Core/Pooling/IObjectPool.h"
#include "Core/Pooling/IPoolListener.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/ObjectRef.h"

template <class TPoolingObject> class ObjectPool : public IObjectPool<TPoolingObject> {
public:
    explicit ObjectPool(IPoolListener<TPoolingObject>& listener) : _listener(&listener) {}

    // Drops every parked object, the most recently released first; objects handed out are untouched.
    void Dispose() override {
        while (auto* poolingObject = Pop())
            _listener->OnDispose(*poolingObject);
    }

    // A parked object (OnGet) or, when none is parked, a new one (OnCreate only).
    TPoolingObject* Get() override {
        if (auto* poolingObject = Pop()) {
            _listener->OnGet(*poolingObject);
            return poolingObject;
        }
        return _listener->OnCreate();
    }

    void Release(TPoolingObject& poolingObject) override {
        if (RefuseParked(poolingObject)) return;
        _stack.push_back(Slot(&poolingObject));
        _listener->OnRelease(poolingObject);
    }

    bool IsParked(const TPoolingObject& poolingObject) const {
        // The stack never holds more than the most objects ever out at once, so a scan is cheap.
        return std::any_of(_stack.begin(), _stack.end(),
                           [&](const Slot& slot) { return Target(slot) == &poolingObject; });
    }

    // Releasing a parked object again would let two takers share it later: refused, and a fault of
    // the caller that Debug builds stop at.
    bool RefuseParked(const TPoolingObject& poolingObject) const {
        if (!IsParked(poolingObject)) return false;
        Platform::Log::Error("ObjectPool: an object that is already parked was released again; refused");
        assert(!"object released twice into its pool");
        return true;
    }

    std::size_t ParkedCount() const {
        return static_cast<std::size_t>(std::count_if(
            _stack.begin(), _stack.end(), [](const Slot& slot) { return Target(slot) != nullptr; }));
    }

private:
    static constexpr bool SceneOwned = requires(const TPoolingObject& o) { o.Liveness(); };
    using Slot = std::conditional_t<SceneOwned, Platform::ObjectRef<TPoolingObject>, TPoolingObject*>;

    static TPoolingObject* Target(const Slot& slot) {
        if constexpr (SceneOwned)
            return slot.Get();
        else
            return slot;
    }

    TPoolingObject* Pop() {
        while (!_stack.empty()) {
            auto* poolingObject = Target(_stack.back());
            _stack.pop_back();
            if (poolingObject) return poolingObject;
        }
        return nullptr;
    }

    IPoolListener<TPoolingObject>* _listener;
    std::vector<Slot> _stack;
};
