/*
 * Works out all points of the shake at construction, then only moves between them as the timeline
 * advances. Each write is the value read at the start plus an interpolated offset, so no error
 * builds up from frame to frame.
 */
#include "Platform/Tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace Platform::Detail {

namespace {

constexpr float Pi = 3.14159265358979f;

// From the engine's raw bits rather than a standard distribution, whose results differ between
// standard libraries: a seed means the same shake everywhere.
float UnitRandom(std::mt19937& random) {
    // Keeps 24 bits, which a float holds exactly, so the result runs from 0 to just below 1.
    return static_cast<float>(random() >> 8) * (1.f / 16777216.f);
}

} // namespace

ShakeTween::ShakeTween(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                       const ShakeSettings& settings, std::uint32_t seed)
    : _getter(std::move(getter)), _setter(std::move(setter)) {
    duration = settings.duration;
    std::mt19937 random(seed);
    // Vibrato 10 over 0.5 s gives 5 points; a zero duration still gets one.
    const int points = std::max(1, static_cast<int>(std::lround(settings.vibrato * settings.duration)));
    const float randomness = std::clamp(settings.randomness, 0.f, 180.f);
    _offsets.reserve(points + 2);
    _offsets.push_back(Vector2::Zero());
    float angle = UnitRandom(random) * 360.f;
    for (int i = 0; i < points; ++i) {
        // Five points get amplitudes 1, 0.8, 0.6, 0.4 and 0.2; the zero pushed after the loop
        // closes the fade.
        const float amplitude = settings.fadeOut ? static_cast<float>(points - i) / points : 1.f;
        const float radians = angle * Pi / 180.f;
        _offsets.push_back({std::cos(radians) * settings.strength.x * amplitude,
                            std::sin(radians) * settings.strength.y * amplitude});
        // Randomness 90 turns by 90 to 270 degrees; 0 swings straight back and forth.
        angle += 180.f + (UnitRandom(random) * 2 - 1) * randomness;
    }
    _offsets.push_back(Vector2::Zero());
}

void ShakeTween::OnStart() {
    _origin = _getter();
}

void ShakeTween::Apply(int, double eased) {
    _setter(_origin + OffsetAt(static_cast<float>(eased)));
}

Vector2 ShakeTween::OffsetAt(float progress) const {
    const int segments = static_cast<int>(_offsets.size()) - 1;
    const float scaled = std::clamp(progress, 0.f, 1.f) * segments;
    // At progress 1 the scaled value equals the segment count. The cap keeps index + 1 inside the
    // list, and the lerp factor becomes 1, which gives the last point.
    const int index = std::min(static_cast<int>(scaled), segments - 1);
    return Vector2::Lerp(_offsets[index], _offsets[index + 1], scaled - index);
}

} // namespace Platform::Detail
