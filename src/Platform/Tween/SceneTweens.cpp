/*
 * Connects a TweenManager to a scene's runtime: Install registers it as a service and updates it
 * in the Tweens phase, and Find and Require reach it from an object.
 */
#include "Platform/Tween/SceneTweens.h"

#include <stdexcept>

#include "Platform/Scene/Runtime.h"
#include "Platform/Scene/SceneObject.h"

namespace Platform {

TweenManager& SceneTweens::Install(Runtime& runtime) {
    // A repeated call returns the existing manager, so no second handler updates it twice per
    // frame.
    if (auto* installed = runtime.GetService<TweenManager>()) return *installed;
    auto manager = std::make_shared<TweenManager>();
    // Taken before the move below empties the pointer.
    TweenManager& tweens = *manager;
    runtime.SetService(std::move(manager));
    // The runtime owns both the manager and the handler, so the handler never outlives it.
    runtime.AddPhaseHandler(FramePhase::Tweens, [&tweens](float dt) { tweens.Update(dt); });
    return tweens;
}

TweenManager* SceneTweens::Find(const SceneObject& object) {
    const Runtime* runtime = object.GetScene().GetRuntime();
    return runtime ? runtime->GetService<TweenManager>() : nullptr;
}

TweenManager& SceneTweens::Require(const SceneObject& object) {
    TweenManager* tweens = Find(object);
    if (!tweens) throw std::runtime_error("'" + object.name() + "' is in a scene without tweens");
    return *tweens;
}

} // namespace Platform
