#pragma once
// Base of every behaviour attached to a scene object.
//
// Lifecycle, in order:
//  - Awake: once, when the object is first active in the hierarchy (at once if it already is).
//  - OnEnable: each time the component becomes enabled while the object is active in the hierarchy.
//  - Start: once, at the next Update phase of the frame loop, before the first Update.
//  - Update(dt): every frame while enabled and active in the hierarchy.
//  - OnDisable: each time it stops being enabled-and-active (also before OnDestroy).
//  - OnDestroy: once, when the object or component is destroyed, if Awake ran. Right after it the
//    component's task scope ends (see Tasks()).
// Draw hooks run in drawing order: OnDraw before the object's children, OnDrawAfterChildren after.
#include <memory>

#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/TaskScope.h"

namespace Platform {

class SceneObject;
class RectTransform;
class IRenderer;

struct DrawContext {
    IRenderer& renderer;
    float alpha = 1; // multiplied down the hierarchy by canvas groups; restored after each object
};

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *_object; }
    RectTransform& Transform() const;
    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    // Whether Start has run.
    bool HasStarted() const { return _started; }
    const LivenessToken& Liveness() const { return _alive; }

    // The component's tasks: its member coroutines belong to this scope, which ends right after
    // OnDestroy (or with the component). Start fire-and-forget work here; its errors are logged.
    TaskScope& Tasks() { return _tasks; }
    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnDraw(DrawContext& /*context*/) {}
    virtual void OnDrawAfterChildren(DrawContext& /*context*/) {}

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* _object = nullptr;
    LivenessToken _alive = std::make_shared<const bool>(true);
    TaskScope _tasks;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;          // OnEnable ran without a matching OnDisable
    bool _destroyQueued = false; // OnDestroy has run
};

} // namespace Platform
