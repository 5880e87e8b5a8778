/*
 * Locks the handle's weak pointer for the length of each call and works on the node behind it, or
 * returns a neutral answer when the node is gone. Plain settings are stored in node fields that
 * the timeline reads as it plays; links, kills and awaits are handed to the node's own methods.
 */
#include "Platform/Tween/Tween.h"

#include <algorithm>

namespace Platform {

bool Tween::IsActive() const {
    const auto node = Lock();
    // A killed node can stay in memory until the manager's next sweep, or as long as its sequence
    // holds it, so a successful lock alone does not mean active.
    return node && !node->IsKilled();
}

float Tween::Duration() const {
    const auto node = Lock();
    return node && !node->IsKilled() ? node->duration : 0.f;
}

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    if (const auto node = Lock()) {
        node->ease = ease;
        node->overshoot = overshoot;
        node->period = period;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (const auto node = Lock()) node->delay = std::max(seconds, 0.f);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (const auto node = Lock()) {
        // -5 becomes -1, 0 becomes 1 and 3 stays 3.
        node->loops = count < 0 ? -1 : std::max(count, 1);
        node->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (const auto node = Lock()) node->SetRelative(relative);
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (const auto node = Lock()) node->target = target;
    return *this;
}

Tween& Tween::SetLink(const CancellationToken& token) {
    // The node is passed on as a weak reference, so the token's callback does not keep it alive. A
    // token that is already cancelled kills the tween within this call.
    if (const auto node = Lock()) node->LinkTo(token, node);
    return *this;
}

Tween& Tween::SetLink(std::weak_ptr<const void> alive) {
    // Stored apart from the function given to SetLiveness; with both set, both must hold.
    if (const auto node = Lock()) node->SetLiveness(std::move(alive));
    return *this;
}

Tween& Tween::SetLiveness(std::function<bool()> isAlive) {
    if (const auto node = Lock()) node->SetLiveness(std::move(isAlive));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (const auto node = Lock()) node->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (const auto node = Lock()) node->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (const auto node = Lock()) node->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // This strong reference keeps the node alive while its callbacks run.
    const auto node = Lock();
    if (!node) return;
    if (complete) {
        node->Complete();
    } else {
        node->Kill();
    }
}

Task<> Tween::AwaitCompletion() const {
    const auto node = Lock();
    if (!node) return CompletedTask();
    // A killed node already has its result set, so this await also ends at once.
    return node->Finished();
}

} // namespace Platform
