#pragma once
// A shake of a Vector2 value around the value it had when the shake started.
//
// The shake visits vibrato × duration random points (about vibrato per second) at equal intervals and
// returns to the start value at the end. Each point lies roughly opposite the previous one, turned by
// up to `randomness` degrees; with fade out the points shrink toward the end. The points come from
// the seed alone, so a seeded shake repeats exactly.
#include <cstdint>
#include <functional>
#include <vector>

#include "Platform/Math/Vector2.h"
#include "Platform/Tween/TweenNode.h"

namespace Platform::Detail {

struct ShakeSettings {
    float duration = 1;
    Vector2 strength{1, 1};
    int vibrato = 10;
    float randomness = 90; // degrees, 0..180
    bool fadeOut = true;
};

class ShakeTween final : public TweenNode {
public:
    ShakeTween(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
               const ShakeSettings& settings, std::uint32_t seed);

protected:
    void OnStart() override;
    void Apply(int loop, double eased) override;

private:
    Vector2 OffsetAt(float progress) const;

    std::function<Vector2()> _getter;
    std::function<void(Vector2)> _setter;
    std::vector<Vector2> _offsets; // starts and ends at zero
    Vector2 _origin;
};

} // namespace Platform::Detail
