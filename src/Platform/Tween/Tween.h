#pragma once
// A handle to a running tween: configures it, kills it, awaits it. Cheap to copy.
//
// The tween itself belongs to its TweenManager; a handle whose tween has ended (completed or killed)
// reads as inactive and every call on it does nothing, so holding one past the end is safe.
// Settings are meant to be made before the first frame update of the tween.
#include <functional>
#include <memory>

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tween/Easing.h"
#include "Platform/Tween/TweenNode.h"

namespace Platform {

class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<Detail::TweenNode> node) : _node(std::move(node)) {}

    // Running, or waiting out its delay: neither completed nor killed.
    bool IsActive() const;
    // One loop, without delay; 0 for an ended tween.
    float Duration() const;

    // `overshoot` is the overshoot of the back eases and the number of flashes of Flash; `period`
    // is the power of Flash (see Easing.h).
    Tween& SetEase(Ease ease, float overshoot = Easing::DefaultOvershoot,
                   float period = Easing::DefaultPeriod);
    Tween& SetDelay(float seconds);
    // count -1 loops for ever; 0 counts as 1.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value (value tweens only).
    Tween& SetRelative(bool relative = true);
    // Groups tweens for TweenManager::Kill(target); any stable address, e.g. the animated object.
    Tween& SetTarget(const void* target);
    // Cancelling the token kills the tween without completing it; awaits of it end quietly.
    Tween& SetLink(const CancellationToken& token);
    // The tween writes only while the token lives and is killed once it expires, e.g. the liveness
    // token of a scene object, which expires when the object is destroyed.
    Tween& SetLink(std::weak_ptr<const void> alive);
    // The same with a check of its own, tested before every write.
    Tween& SetLiveness(std::function<bool()> isAlive);

    // After each frame's write.
    Tween& OnUpdate(std::function<void()> callback);
    // When the last loop ends or the tween is completed by Kill(true); not on a plain kill.
    Tween& OnComplete(std::function<void()> callback);
    // When the tween ends in any way: after OnComplete, on a kill, on cancellation, or when its
    // target is gone.
    Tween& OnKill(std::function<void()> callback);

    // complete = false stops the tween where it is; true jumps to its end values (the end of the
    // current loop when endless) and fires OnComplete first. Either way OnKill fires and awaits end.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    // Completes when the tween completes or is killed in any way (by hand, through its target, its
    // cancellation token or its liveness). It never throws: a killed tween ends the await quietly,
    // like a completed one. An ended tween's await is complete at once.
    Task<> AwaitCompletion() const;

protected:
    std::shared_ptr<Detail::TweenNode> Lock() const { return _node.lock(); }

private:
    friend class Sequence;
    std::weak_ptr<Detail::TweenNode> _node;
};

} // namespace Platform
