/*
 * Owns the nodes in one list, steps the live ones on each Update and sweeps out the others
 * afterwards. Handles are weak, so a swept node disappears unless a sequence or a running call
 * still holds it. Kills only mark a node and leave its removal to the sweep, which lets callbacks
 * kill and add tweens without shifting entries under the loop.
 */
#include "Platform/Tween/TweenManager.h"

#include <algorithm>

#include "Platform/Log/Log.h"
#include "Platform/Tween/SequenceNode.h"
#include "Platform/Tween/ShakeTween.h"

namespace Platform {

namespace {
bool IsLive(const std::shared_ptr<Detail::TweenNode>& node) {
    // A nested child counts as gone here because its sequence holds and drives it; stepping it
    // here too would advance it twice.
    return !node->IsKilled() && !node->nested;
}
} // namespace

TweenManager::TweenManager(std::uint32_t randomSeed) : _random(randomSeed) {}

TweenManager::~TweenManager() {
    // OnKill callbacks still fire here, while the manager's members exist.
    KillAll(false);
}

std::weak_ptr<Detail::TweenNode> TweenManager::Add(std::shared_ptr<Detail::TweenNode> node) {
    // Taken before the move below leaves `node` empty.
    std::weak_ptr<Detail::TweenNode> handle = node;
    _tweens.push_back(std::move(node));
    return handle;
}

void TweenManager::Update(float dt) {
    // An inner call would sweep the list and shift entries under the outer loop.
    if (_updating) {
        Log::Warning("Tween: Update called from inside an update; ignored");
        return;
    }
    _updating = true;
    // Tweens added while this runs are appended behind `count` and wait for the next update.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, not a reference: a callback that adds a tween may reallocate the list.
        const auto node = _tweens[i];
        if (IsLive(node)) node->Step(dt);
    }
    std::erase_if(_tweens, [](const auto& node) { return !IsLive(node); });
    _updating = false;
}

Tween TweenManager::Shake(Getter<Vector2> getter, Setter<Vector2> setter, float duration, Vector2 strength,
                          int vibrato, float randomness, bool fadeOut) {
    const Detail::ShakeSettings settings{duration, strength, vibrato, randomness, fadeOut};
    // One draw per shake, so the seed and the order of Shake calls fix the result.
    return Tween(
        Add(std::make_shared<Detail::ShakeTween>(std::move(getter), std::move(setter), settings, _random())));
}

Sequence TweenManager::CreateSequence() {
    return Sequence(Add(std::make_shared<Detail::SequenceNode>()));
}

template <class Fn> int TweenManager::ForEachLive(Fn&& fn) const {
    // Copied: a kill's callbacks may add tweens.
    const auto nodes = _tweens;
    int matched = 0;
    for (const auto& node : nodes) {
        // Checked at each node's turn, since an earlier callback may have killed it or put it in a
        // sequence; such a node is not counted.
        if (IsLive(node) && fn(*node)) ++matched;
    }
    return matched;
}

int TweenManager::Kill(const void* target, bool complete) {
    // Tweens without a target hold null, so a null search would match them all.
    if (!target) return 0;
    return ForEachLive([&](Detail::TweenNode& node) {
        if (node.target != target) return false;
        complete ? node.Complete() : node.Kill();
        return true;
    });
}

void TweenManager::KillAll(bool complete) {
    // Works on the copied list, so tweens that callbacks add during the kill survive it.
    ForEachLive([&](Detail::TweenNode& node) {
        complete ? node.Complete() : node.Kill();
        return true;
    });
}

int TweenManager::ActiveCount() const {
    // Skips killed nodes that still wait for the sweep.
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), IsLive));
}

bool TweenManager::IsTweening(const void* target) const {
    return target && std::any_of(_tweens.begin(), _tweens.end(), [target](const auto& node) {
               return IsLive(node) && node->target == target;
           });
}

} // namespace Platform
