#pragma once
// Tweens bound to a scene object or component: targeted at a chosen address (for
// TweenManager::Kill) and killed once the owner is destroyed, before anything touches it again.
//
// A shortcut for a new kind of value is one call, e.g. a canvas group's alpha:
//   Tween Fade(TweenManager& tweens, CanvasGroup& group, float end, float duration) {
//       return SceneTweens::To<float>(tweens, group, &group, [&group] { return group.alpha; },
//                                     [&group](float a) { group.alpha = a; }, end, duration);
//   }
#include <memory>
#include <type_traits>

#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tween/TweenManager.h"

namespace Platform {

class Runtime;
class SceneObject;

class SceneTweens {
public:
    // `owner` is anything with Liveness() (SceneObject, Component); getter and setter run only while
    // it lives.
    template <class T, class Owner>
    static Tween To(TweenManager& tweens, const Owner& owner, const void* target,
                    TweenManager::Getter<std::type_identity_t<T>> getter,
                    TweenManager::Setter<std::type_identity_t<T>> setter, T end, float duration) {
        auto tween = tweens.To<T>(std::move(getter), std::move(setter), end, duration);
        return Bind(tween, owner.Liveness(), target);
    }

    static Tween& Bind(Tween& tween, const LivenessToken& liveness, const void* target) {
        return tween.SetLink(std::weak_ptr<const void>(liveness)).SetTarget(target);
    }

    // The runtime's manager, updated in the Tweens phase: made and registered with its phase handler
    // on the first call; later calls return the same manager and add nothing.
    static TweenManager& Install(Runtime& runtime);
    // The manager installed in the object's runtime, or null.
    static TweenManager* Find(const SceneObject& object);
    // The same, for code that cannot go on without tweens: throws std::runtime_error naming the object.
    static TweenManager& Require(const SceneObject& object);
};

} // namespace Platform
