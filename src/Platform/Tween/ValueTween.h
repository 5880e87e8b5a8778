#pragma once
// A tween of one value (float, Vector2 or Color) through a getter and a setter.
//
// The start value is read through the getter when the delay ends, unless it was given; the setter
// is called once per frame with the interpolated value.
#include <functional>
#include <optional>

#include "Platform/Math/Vector2.h"
#include "Platform/Tween/TweenNode.h"

namespace Platform::Detail {

inline float Add(float a, float b) {
    return a + b;
}
inline Vector2 Add(Vector2 a, Vector2 b) {
    return a + b;
}
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline float Subtract(float a, float b) {
    return a - b;
}
inline Vector2 Subtract(Vector2 a, Vector2 b) {
    return a - b;
}
inline Color Subtract(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline float Multiply(float a, float s) {
    return a * s;
}
inline Vector2 Multiply(Vector2 a, float s) {
    return a * s;
}
inline Color Multiply(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}

// Exactly `to` at 1, so a finished tween never lands a rounding error away from its end value.
template <class T> T Interpolate(T from, T to, float t) {
    if (t == 1) return to;
    return Add(from, Multiply(Subtract(to, from), t));
}

template <class T> class ValueTween final : public TweenNode {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float length)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {
        duration = length;
    }

    void SetStart(T start) { _start = start; }
    void SetRelative(bool relative) override { _relative = relative; }

protected:
    void OnStart() override {
        if (!_start) _start = _getter ? _getter() : T{};
        if (_relative) _end = Add(*_start, _end);
    }

    void Apply(int loop, double eased) override {
        T from = *_start;
        T to = _end;
        if (loopType == LoopType::Incremental && loop > 0) {
            const T offset = Multiply(Subtract(_end, *_start), static_cast<float>(loop));
            from = Add(from, offset);
            to = Add(to, offset);
        }
        _setter(Interpolate(from, to, static_cast<float>(eased)));
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    std::optional<T> _start;
    T _end;
    bool _relative = false;
};

} // namespace Platform::Detail
