#pragma once
// Owns and plays the tweens of one runtime. The frame loop calls Update(dt) once per frame; nothing
// else advances a tween, so a manual clock gives exact values.
//
// A tween made during an update starts playing from the next one. Callbacks and awaits of tweens
// that end run inside Update; they may make and kill tweens freely.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <type_traits>
#include <vector>

#include "Platform/Math/Vector2.h"
#include "Platform/Tween/Sequence.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/ValueTween.h"

namespace Platform {

class TweenManager {
public:
    template <class T> using Getter = std::function<T()>;
    template <class T> using Setter = std::function<void(T)>;

    explicit TweenManager(std::uint32_t randomSeed = 0x7EE2);
    // Kills what still plays, without completing it.
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(float dt);

    // From the value the getter gives when the delay ends to `end`.
    template <class T>
    Tween To(Getter<std::type_identity_t<T>> getter, Setter<std::type_identity_t<T>> setter, T end,
             float duration) {
        return Tween(Add(
            std::make_shared<Detail::ValueTween<T>>(std::move(getter), std::move(setter), end, duration)));
    }
    // From `start`, which is written at once, to the value the getter gives now.
    template <class T>
    Tween From(Getter<std::type_identity_t<T>> getter, Setter<std::type_identity_t<T>> setter, T start,
               float duration) {
        const T end = getter();
        auto node = std::make_shared<Detail::ValueTween<T>>(std::move(getter), setter, end, duration);
        node->SetStart(start);
        setter(start);
        return Tween(Add(std::move(node)));
    }
    // From `start` to `end`; nothing is written before the delay ends.
    template <class T> Tween FromTo(Setter<std::type_identity_t<T>> setter, T start, T end, float duration) {
        auto node = std::make_shared<Detail::ValueTween<T>>(nullptr, std::move(setter), end, duration);
        node->SetStart(start);
        return Tween(Add(std::move(node)));
    }

    // Shakes a value around the one it has when the shake starts, ending on it. `randomness` is in
    // degrees (0..180); the points come from this manager's random source (see SetRandomSeed).
    Tween Shake(Getter<Vector2> getter, Setter<Vector2> setter, float duration, Vector2 strength,
                int vibrato = 10, float randomness = 90, bool fadeOut = true);
    Tween Shake(Getter<Vector2> getter, Setter<Vector2> setter, float duration, float strength = 1,
                int vibrato = 10, float randomness = 90, bool fadeOut = true) {
        return Shake(std::move(getter), std::move(setter), duration, Vector2{strength, strength}, vibrato,
                     randomness, fadeOut);
    }

    Sequence CreateSequence();

    // Kills every tween whose target is `target` (see Tween::SetTarget); returns how many.
    int Kill(const void* target, bool complete = false);
    void KillAll(bool complete = false);
    // Tweens that play or wait, sequences counted once with their children.
    int ActiveCount() const;
    bool IsTweening(const void* target) const;

    // Restarts the random source of shakes, so the shakes made from now on repeat.
    void SetRandomSeed(std::uint32_t seed) { _random.seed(seed); }
    // Room for this many tweens before the list grows.
    void SetCapacity(std::size_t tweens) { _tweens.reserve(tweens); }

private:
    std::weak_ptr<Detail::TweenNode> Add(std::shared_ptr<Detail::TweenNode> node);
    template <class Fn> int ForEachLive(Fn&& fn) const;

    std::vector<std::shared_ptr<Detail::TweenNode>> _tweens;
    std::mt19937 _random;
    bool _updating = false;
};

} // namespace Platform
