/*
 * Small float value types whose operators return new values, while the compound forms assign the
 * result back. Rectangles are stored as a lower-left corner and a size, so their far edges are
 * computed on each call. Transforms chain by multiplication, the right-hand one acting on a point
 * first, and Inverse leads from parent points back to local ones.
 */
#pragma once
// 2D vectors, rectangles, colours and affine transforms shared by the scene, UI and renderer.
#include <algorithm>
#include <cmath>

namespace Platform {

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    // Compares exactly, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;

    // Component-wise product.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // t is not clamped: from (0,0) to (10,0), t = 1.5 gives (15,0).
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Rect {
    float x = 0; // left
    float y = 0; // bottom
    float width = 0;
    float height = 0;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // All four edges count as inside, so a point on an edge shared by two rectangles is in both. A
    // negative width or height contains nothing.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax();
    }
    constexpr bool operator==(const Rect&) const = default;

    // {0,0,10,10} and {6,4,10,10} give {6,4,4,6}: the larger of the near edges, the smaller of the
    // far ones.
    static Rect Intersect(const Rect& a, const Rect& b) {
        const float left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
        const float right = std::min(a.xMax(), b.xMax()), top = std::min(a.yMax(), b.yMax());
        // Rectangles that lie apart would give a negative size; it becomes 0, while the corner
        // stays at the larger near edges. Check the size, not the position, to see whether they
        // overlap.
        return {left, bottom, std::max(0.f, right - left), std::max(0.f, top - bottom)};
    }
};

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 0xRRGGBB and an alpha.
    static constexpr Color FromHex(unsigned rgb, float alpha = 1) {
        // Bits above the lower 24 are masked off. 0xFF8000 gives r = 1, g = 128/255 = about 0.502,
        // b = 0.
        return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Alpha is blended like the other channels, and t is not clamped.
    static constexpr Color Lerp(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
};

// Maps local points to parent points: p' = (a c; b d) p + (tx, ty).
struct Affine2D {
    // The defaults are the identity. The order is column by column, which the brace lists below
    // rely on.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2D Scaling(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Positive angles turn the x axis towards the y axis: 90 degrees takes (1,0) to about (0,1).
    static Affine2D Rotation(float degrees) {
        const float r = degrees * 3.14159265358979f / 180.f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // (*this) applied after o.
    Affine2D operator*(const Affine2D& o) const {
        // Order matters: Translation({10,0}) * Scaling({2,2}) takes (1,1) to (12,2), the reverse
        // product takes it to (22,2).
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2D Inverse() const {
        const float det = a * d - b * c;
        // A transform that flattens an axis, such as a scale of 0, has no inverse; the identity is
        // returned in place of a division by zero.
        if (det == 0) return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The offset is the old one sent through the inverted matrix and negated: scale 2 with tx
        // = 10 gives scale 0.5 with tx = -5.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

} // namespace Platform
