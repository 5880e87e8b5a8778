#pragma once
// Padding inside a rectangle, in the rectangle's local units.
namespace Platform {

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    constexpr float horizontal() const { return left + right; }
    constexpr float vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

} // namespace Platform
