#include "Platform/Tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform::Detail {

namespace {

// Frame times summed in floating point miss exact durations by a hair; within this a loop counts
// as ended, so a 0.5 s tween stepped at 1/60 s ends on frame 30, not 31.
constexpr double TimeEpsilon = 1e-6;

// A callback may replace itself through the handle while it runs; run a copy.
void Fire(const std::function<void()>& callback) {
    if (!callback) return;
    const auto copy = callback;
    copy();
}

struct Location {
    int loop = 0;
    double progress = 0; // within the loop, 0..1
    bool atEnd = false;  // past the last loop
};

Location Locate(double position, double length, int loops) {
    if (loops >= 0 && (length <= 0 || position >= loops * length - TimeEpsilon)) {
        return {std::max(loops, 1) - 1, 1.0, true};
    }
    if (length <= 0) return {0, 1.0, false};
    const int loop = static_cast<int>(std::floor((position + TimeEpsilon) / length));
    const double progress = std::clamp((position - loop * length) / length, 0.0, 1.0);
    return {loop, progress, false};
}

} // namespace

void TweenNode::SetLiveness(std::weak_ptr<const void> token) {
    _liveness = std::move(token);
    _hasLivenessToken = true;
}

void TweenNode::SetLiveness(std::function<bool()> isAlive) {
    _isAlive = std::move(isAlive);
}

void TweenNode::LinkTo(const CancellationToken& token, std::weak_ptr<TweenNode> self) {
    // Registered last so that an already cancelled token kills the tween at once.
    _link = token.Register([self = std::move(self)] {
        if (const auto node = self.lock()) node->Kill();
    });
}

bool TweenNode::TargetAlive() const {
    if (_hasLivenessToken && _liveness.expired()) return false;
    return !_isAlive || _isAlive();
}

double TweenNode::FullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + static_cast<double>(duration) * std::max(loops, 1);
}

double TweenNode::Eased(double progress) const {
    // Linear keeps double precision, so a sequence's children start and end on exact times.
    if (ease == Ease::Linear) return progress;
    return Easing::Evaluate(ease, static_cast<float>(progress), overshoot, period);
}

void TweenNode::Step(double dt) {
    _elapsed += std::max(dt, 0.0);
    Goto(_elapsed);
}

bool TweenNode::EnsureStarted() {
    if (_killed) return false;
    if (!TargetAlive()) {
        Kill();
        return false;
    }
    if (!_started) {
        _started = true;
        OnStart();
    }
    return !_killed;
}

void TweenNode::Goto(double position) {
    if (_killed) return;
    const double local = position - delay;
    if (local < 0 && !_started) {
        // Still in the delay: nothing is written, but a gone target ends the tween now.
        if (!TargetAlive()) Kill();
        return;
    }
    if (!EnsureStarted()) return;

    const Location at = Locate(std::max(local, 0.0), duration, loops);
    const bool backwards = loopType == LoopType::Yoyo && at.loop % 2 == 1;
    _loop = at.loop;
    Apply(at.loop, Eased(backwards ? 1 - at.progress : at.progress));
    if (_killed) return;
    Fire(onUpdate);
    if (_killed) return;

    const bool reachedEnd = at.atEnd && !_atEnd;
    _atEnd = at.atEnd;
    if (reachedEnd) Finish();
}

void TweenNode::Complete() {
    if (!EnsureStarted()) return;
    const int loop = loops < 0 ? _loop : std::max(loops, 1) - 1;
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    Apply(loop, Eased(backwards ? 0 : 1));
    if (_killed) return;
    _atEnd = true;
    Fire(onComplete);
    Kill();
}

void TweenNode::Rewind() {
    if (_killed || !_started) return;
    if (!TargetAlive()) {
        Kill();
        return;
    }
    _atEnd = false;
    _loop = 0;
    Apply(0, Eased(0));
}

void TweenNode::Finish() {
    Fire(onComplete);
    if (!nested) {
        Kill();
        return;
    }
    // A sequence keeps its children until it ends itself; their awaits end at their first completion.
    _finished.TrySetResult();
}

void TweenNode::Kill() {
    if (_killed) return;
    _killed = true;
    _link.Dispose();
    OnKilled();
    Fire(onKill);
    _finished.TrySetResult();
}

} // namespace Platform::Detail
