/*
 * Turns a sprite or a plain colour into renderer calls for one rectangle. DrawGraphic takes the
 * rectangle from DrawingRect and picks the path by type: simple, sliced and straight fills end in
 * DrawRect, which converts a local rectangle to a world quad, while a partial radial fill builds
 * its own triangles. Fills cut the rectangle and the texture coordinates by the same fraction, so
 * the visible part of the picture stays where it would be in the whole image.
 */
#include "Platform/UI/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "Platform/Scene/RectTransform.h"

namespace Platform {

namespace {

constexpr float Pi = 3.14159265358979f;

// The point where a ray from the centre of the square [-1, 1]^2 at the given angle leaves it.
Vector2 SquareEdgePoint(float degrees) {
    const float r = degrees * Pi / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    // Dividing by the larger component puts it on the edge at 1 or -1: 0 degrees gives (1, 0) and
    // 45 degrees gives (1, 1). The larger one is at least about 0.7, so the division is always
    // defined.
    const float m = std::max(std::abs(c), std::abs(s));
    return {c / m, s / m};
}

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    const float w = std::fmod(degrees, 360.f);
    return w < 0 ? w + 360.f : w;
}

} // namespace

float Image::PreferredWidth() const {
    return sprite ? sprite->PixelSize().x : 0;
}
float Image::PreferredHeight() const {
    return sprite ? sprite->PixelSize().y : 0;
}

void Image::SetNativeSize() {
    if (!sprite) return;
    const Vector2 size = sprite->PixelSize();
    // Axis 0 is the width, axis 1 the height.
    Transform().SetSizeWithCurrentAnchors(0, size.x);
    Transform().SetSizeWithCurrentAnchors(1, size.y);
}

Rect Image::DrawingRect() const {
    Rect r = Transform().rect();
    if (!preserveAspect || !sprite) return r;
    const Vector2 size = sprite->PixelSize();
    // An empty sprite or rectangle has no usable aspect ratio and would divide by zero below.
    if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteAspect = size.x / size.y;
    const Vector2 pivot = Transform().pivot;
    // The rectangle is wider than the sprite, so its height decides. A 200 by 100 rectangle with a
    // square sprite draws 100 wide; the spare 100 is split by the pivot, so 0.5 shifts x by 50 and
    // 0 keeps the left edge.
    if (r.width / r.height > spriteAspect) {
        const float width = r.height * spriteAspect;
        r.x += (r.width - width) * pivot.x;
        r.width = width;
    } else {
        const float height = r.width / spriteAspect;
        r.y += (r.height - height) * pivot.y;
        r.height = height;
    }
    return r;
}

void Image::DrawGraphic(IRenderer& renderer, Color finalColor) {
    const Rect local = DrawingRect();
    const Rect uv = sprite ? sprite->uv : Rect{0, 0, 1, 1};
    if (type == Type::Simple) {
        DrawRect(renderer, local, uv, finalColor);
        return;
    }
    if (type == Type::Sliced) {
        DrawSliced(renderer, local, uv, finalColor);
        return;
    }
    // Only Type::Filled gets this far.
    const float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (amount <= 0) return;
    switch (fillMethod) {
    case FillMethod::Horizontal: {
        const bool fromRight = fillOrigin == OriginRight;
        // Filling a width of 200 to 0.25 from the right draws the last 50 units with the last
        // quarter of the texture coordinates.
        const Rect part{fromRight ? local.xMax() - local.width * amount : local.x, local.y,
                        local.width * amount, local.height};
        const Rect uvPart{fromRight ? uv.xMax() - uv.width * amount : uv.x, uv.y, uv.width * amount,
                          uv.height};
        DrawRect(renderer, part, uvPart, finalColor);
        return;
    }
    case FillMethod::Vertical: {
        const bool fromTop = fillOrigin == OriginTop;
        const Rect part{local.x, fromTop ? local.yMax() - local.height * amount : local.y, local.width,
                        local.height * amount};
        const Rect uvPart{uv.x, fromTop ? uv.yMax() - uv.height * amount : uv.y, uv.width,
                          uv.height * amount};
        DrawRect(renderer, part, uvPart, finalColor);
        return;
    }
    case FillMethod::Radial360:
        // A full turn is the plain rectangle, so one quad does instead of a fan of triangles.
        if (amount >= 1) {
            DrawRect(renderer, local, uv, finalColor);
            return;
        }
        DrawRadial(renderer, local, finalColor, amount);
        return;
    }
}

void Image::DrawRect(IRenderer& renderer, const Rect& local, const Rect& uv, Color color) const {
    // Drops empty pieces, such as the middle slices of a rectangle with room only for its borders.
    if (local.width <= 0 || local.height <= 0) return;
    const Quad quad = WorldQuad(local);
    if (sprite && sprite->texture)
        renderer.DrawTexture(*sprite->texture, uv, quad, color);
    else
        renderer.FillQuad(quad, color);
}

void Image::DrawSliced(IRenderer& renderer, const Rect& local, const Rect& uv, Color color) const {
    const Vector2 pixels = sprite ? sprite->PixelSize() : Vector2{};
    if (sliceBorder <= 0 || pixels.x <= 0 || pixels.y <= 0) {
        DrawRect(renderer, local, uv, color);
        return;
    }
    // Half the size is the limit, so opposite borders meet but never overlap. A border of 10 at
    // scale 2 wants 20 units; a rectangle 30 wide gives it 15.
    const float border = std::min({sliceBorder * sliceScale, local.width / 2, local.height / 2});
    // The border as a share of the sprite's own texture area: 16 of 64 pixels in an area 0.5 wide
    // is 0.125. It ignores the limit above, so a squeezed corner still shows its whole picture.
    const float uvX = uv.width * sliceBorder / pixels.x, uvY = uv.height * sliceBorder / pixels.y;
    const std::array<float, 4> xs{local.x, local.x + border, local.xMax() - border, local.xMax()};
    const std::array<float, 4> ys{local.y, local.y + border, local.yMax() - border, local.yMax()};
    const std::array<float, 4> us{uv.x, uv.x + uvX, uv.xMax() - uvX, uv.xMax()};
    const std::array<float, 4> vs{uv.y, uv.y + uvY, uv.yMax() - uvY, uv.yMax()};
    // Each cell lies between neighbouring cuts, and the same indices pick its place and its
    // texture area.
    for (std::size_t row = 0; row < 3; ++row)
        for (std::size_t column = 0; column < 3; ++column)
            DrawRect(renderer, {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]},
                     {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]}, color);
}

void Image::DrawRadial(IRenderer& renderer, const Rect& local, Color color, float amount) const {
    static constexpr std::array<float, 4> OriginAngles{-90, 0, 90, 180}; // bottom, right, top, left
    // Clamped because it indexes the table; values outside 0..3 take the nearest side.
    const float start = OriginAngles[static_cast<std::size_t>(std::clamp(fillOrigin, 0, 3))];
    const float direction = fillClockwise ? -1.f : 1.f;
    const float sweep = 360.f * amount;

    // The outline of the pie on the square: the start, the corners passed on the way, the end.
    std::vector<float> angles{start};
    std::vector<std::pair<float, float>> corners; // (distance along the sweep, angle)
    for (const float corner : {45.f, 135.f, 225.f, 315.f}) {
        // How far the sweep turns before it meets this corner. From the bottom (-90), clockwise
        // with amount 0.25, the sweep is 90 degrees: corner 225 lies 45 along it and is kept,
        // while 135 lies 135 along it and is not. The outline is then -90, 225, -180, which is the
        // bottom left quarter.
        const float travelled = Wrap360(direction > 0 ? corner - start : start - corner);
        if (travelled > 0 && travelled < sweep) corners.emplace_back(travelled, corner);
    }
    // The corners were tested by angle, but the outline needs them in the order the sweep passes
    // them. Unsorted, the triangles would overlap.
    std::sort(corners.begin(), corners.end());
    for (const auto& [travelled, corner] : corners)
        angles.push_back(corner);
    // This may fall outside 0..360, which sine and cosine accept.
    angles.push_back(start + direction * sweep);

    const Rect uv = sprite ? sprite->uv : Rect{0, 0, 1, 1};
    const Affine2D toWorld = Transform().LocalToWorld();
    // Maps a point of the square to the same relative place in the rectangle and in the texture
    // area, so the picture stays still while the pie grows over it.
    auto vertex = [&](Vector2 square) {
        const Vector2 unit{(square.x + 1) / 2, (square.y + 1) / 2};
        const Vector2 localPoint{local.x + unit.x * local.width, local.y + unit.y * local.height};
        return Vertex{
            toWorld.Apply(localPoint), color, {uv.x + unit.x * uv.width, uv.y + unit.y * uv.height}};
    };
    const Vertex centre = vertex({0, 0});
    std::vector<Vertex> triangles;
    triangles.reserve((angles.size() - 1) * 3);
    // Each pair of neighbouring outline points forms a triangle with the centre. Corners are
    // outline points of their own, so no triangle cuts one off.
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        triangles.push_back(centre);
        triangles.push_back(vertex(SquareEdgePoint(angles[i])));
        triangles.push_back(vertex(SquareEdgePoint(angles[i + 1])));
    }
    renderer.DrawTriangles(triangles, sprite ? sprite->texture.get() : nullptr);
}

} // namespace Platform
