#pragma once
// The timeline shared by every kind of tween (values, shakes, sequences), behind the Tween handle.
//
// Time and interpolation are split: Step(dt) only advances elapsed time, Goto(position) maps a
// position on the timeline (delay, then loops of `duration`) to a loop index and an eased progress,
// and the kind's Apply writes the value for them. A sequence drives its children through Goto.
#include <functional>
#include <memory>

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/CompletionSource.h"
#include "Platform/Tween/Easing.h"

namespace Platform {

enum class LoopType {
    Restart,    // every loop runs from the start value to the end value
    Yoyo,       // odd loops run backwards, end to start
    Incremental // every loop continues from where the previous one ended
};

namespace Detail {

class TweenNode {
public:
    virtual ~TweenNode() = default;

    // Settings; the handle writes them, preferably before the first update.
    float delay = 0;
    float duration = 0;
    int loops = 1; // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = Easing::DefaultOvershoot;
    float period = Easing::DefaultPeriod;
    const void* target = nullptr;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    // Owned by a sequence, which drives it; the manager no longer steps it.
    bool nested = false;

    void SetLiveness(std::weak_ptr<const void> token);
    void SetLiveness(std::function<bool()> isAlive);
    void LinkTo(const CancellationToken& token, std::weak_ptr<TweenNode> self);
    virtual void SetRelative(bool) {}

    bool IsKilled() const { return _killed; }
    bool IsStarted() const { return _started; }
    // Delay plus every loop; infinite for endless loops.
    double FullDuration() const;
    // Completes when the tween completes or is killed, whichever comes first.
    Task<> Finished() const { return _finished.GetTask(); }

    // Top level: advances elapsed time by dt and goes there.
    void Step(double dt);
    // Writes the state at a position on this tween's timeline (0 = its start, before the delay).
    void Goto(double position);
    // Jumps to the end (of the current loop when endless), fires OnComplete, then is killed.
    void Complete();
    // Stops where it is: nothing more is written. Fires OnKill and ends awaits quietly.
    void Kill();
    // Back to the start values, for a sequence that restarts a loop. Fires nothing.
    void Rewind();

protected:
    // Reads the start values, once, when the timeline first reaches the end of the delay.
    virtual void OnStart() = 0;
    // Writes the state of loop `loop` at eased progress `eased` (0 start, 1 end; may overshoot).
    virtual void Apply(int loop, double eased) = 0;
    // Called once when killed, before OnKill fires.
    virtual void OnKilled() {}

    bool TargetAlive() const;

private:
    bool EnsureStarted();
    double Eased(double progress) const;
    void Finish();

    std::weak_ptr<const void> _liveness;
    bool _hasLivenessToken = false;
    std::function<bool()> _isAlive;
    CancellationRegistration _link;
    CompletionSource<> _finished;

    double _elapsed = 0;
    int _loop = 0;
    bool _started = false;
    bool _atEnd = false;
    bool _killed = false;
};

} // namespace Detail
} // namespace Platform
