#pragma once
// Eases: pure functions that map a tween's progress t in 0..1 to an eased progress.
//
// Every ease starts at 0; all but Flash end at exactly 1 (Evaluate guarantees both ends, so a
// finished tween lands on its end value without rounding). Back eases overshoot 0..1.
#include <algorithm>
#include <cmath>

namespace Platform {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack, Flash };

namespace Easing {

// Shared default of the extra ease parameter: the overshoot of the back eases and the number of
// flashes of Flash.
inline constexpr float DefaultOvershoot = 1.70158f;
// Default power of Flash: no weighting.
inline constexpr float DefaultPeriod = 0.f;

constexpr float Linear(float t) {
    return t;
}
constexpr float InQuad(float t) {
    return t * t;
}
constexpr float OutQuad(float t) {
    return t * (2 - t);
}
constexpr float InOutQuad(float t) {
    if (t < 0.5f) return 2 * t * t;
    const float u = -2 * t + 2;
    return 1 - u * u / 2;
}
constexpr float InCubic(float t) {
    return t * t * t;
}
constexpr float OutCubic(float t) {
    const float u = 1 - t;
    return 1 - u * u * u;
}
constexpr float InOutCubic(float t) {
    if (t < 0.5f) return 4 * t * t * t;
    const float u = -2 * t + 2;
    return 1 - u * u * u / 2;
}
constexpr float InBack(float t, float overshoot = DefaultOvershoot) {
    return t * t * ((overshoot + 1) * t - overshoot);
}
constexpr float OutBack(float t, float overshoot = DefaultOvershoot) {
    const float u = t - 1;
    return u * u * ((overshoot + 1) * u + overshoot) + 1;
}

// A flashing ease: progress runs up to 1 and back down to 0 in `flashes` equal half-waves, so an odd
// whole number of flashes ends at 1 and an even one at 0; a fractional count stops part-way through
// its last half-wave. `power` in -1..1 weights the flashes: 0 leaves them all full, a positive power
// shrinks later flashes toward the straight line from 0 to the end, a negative power shrinks earlier
// ones.
inline float Flash(float t, float flashes = DefaultOvershoot, float power = DefaultPeriod) {
    if (t <= 0) return 0;
    const float count = flashes > 0 ? flashes : 1;
    const auto triangle = [count](float x) {
        const float scaled = x * count;
        const float halfWave = std::ceil(scaled);
        const float within = scaled - (halfWave - 1);
        const bool rising = std::fmod(halfWave, 2.f) == 1.f;
        return rising ? within : 1 - within;
    };
    const float raw = triangle(std::min(t, 1.f));
    const float line = triangle(1.f) * t;
    const float p = std::clamp(power, -1.f, 1.f);
    const float weight = p >= 0 ? 1 - p * t : 1 + p * (1 - t);
    return line + (raw - line) * weight;
}

// The ease's value at t, with t clamped to 0..1. `overshoot` and `period` matter only to the back
// eases (overshoot) and Flash (flashes and power).
inline float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot, float period = DefaultPeriod) {
    if (ease == Ease::Flash) return Flash(std::clamp(t, 0.f, 1.f), overshoot, period);
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear:
        return Linear(t);
    case Ease::InQuad:
        return InQuad(t);
    case Ease::OutQuad:
        return OutQuad(t);
    case Ease::InOutQuad:
        return InOutQuad(t);
    case Ease::InCubic:
        return InCubic(t);
    case Ease::OutCubic:
        return OutCubic(t);
    case Ease::InOutCubic:
        return InOutCubic(t);
    case Ease::InBack:
        return InBack(t, overshoot);
    case Ease::OutBack:
        return OutBack(t, overshoot);
    case Ease::Flash:
        break;
    }
    return t;
}

} // namespace Easing
} // namespace Platform
