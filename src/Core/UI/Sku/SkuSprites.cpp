/*
 * Draws the pictures of coins, bolts and other items in code and keeps one set per runtime. Each
 * drawing function turns the texture's u and v into units from -80 to 80 around the centre, with y
 * upwards, and layers colours by how far a shape covers the pixel. SkuSprites::Of turns the
 * drawings into sprites on the first request and returns the same set afterwards. Without a
 * runtime or a renderer the set is empty, so callers check list sizes before indexing.
 */
#include "Core/UI/Sku/SkuSprites.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Core/UI/UiSprites.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/UIContext.h"

using namespace Platform;

namespace {

// The shapes below use fixed units within 80 of the centre, so a larger Size adds an empty border
// instead of enlarging them.
constexpr int Size = 160;
constexpr Color Gold = Color::FromHex(0xF5C542);
constexpr Color GoldRim = Color::FromHex(0xB07A12);
constexpr Color Bolt = Color::FromHex(0x59E3B4);
constexpr Color BoltEdge = Color::FromHex(0x1E8C6A);

struct Disc {
    float x, y, r; // in picture units, y up from the centre
};

// Full from half a unit inside the rim and zero from half a unit outside, which smooths the edge:
// with a radius of 44, a distance of 43.5 gives 1, 44 gives 0.5 and 44.5 gives 0.
float DiscCoverage(float x, float y, const Disc& d) {
    return std::clamp(d.r - std::hypot(x - d.x, y - d.y) + 0.5f, 0.f, 1.f);
}

// The colours do not have their alpha multiplied in, so each is weighted by its share and the sum
// divided by the joint alpha. The early return keeps two transparent inputs from dividing by zero.
Color Over(Color below, Color above) {
    const float a = above.a + below.a * (1 - above.a);
    if (a <= 0) return Color::Clear();
    const auto mix = [&](float p, float q) { return (q * above.a + p * below.a * (1 - above.a)) / a; };
    return {mix(below.r, above.r), mix(below.g, above.g), mix(below.b, above.b), a};
}

// Coins drawn back to front, each a gold disc with a darker rim and a light from the top left.
ImageData Coins(const std::vector<Disc>& discs) {
    return UiSprites::Draw(Size, Size, [&](float u, float v) {
        const float x = (u - 0.5f) * Size, y = (0.5f - v) * Size;
        Color c = Color::Clear();
        for (const Disc& d : discs) {
            const float cover = DiscCoverage(x, y, d);
            if (cover <= 0) continue;
            const float inner = DiscCoverage(x, y, {d.x, d.y, d.r * 0.78f});
            // The light is 0.6 at the centre, reaches 1 near the top left edge and falls to about
            // 0.13 at the lower right one. Multiplying by inner below keeps it off the rim.
            const float light = std::clamp(0.6f - ((x - d.x) - (y - d.y)) / (3 * d.r), 0.f, 1.f);
            Color face = Color::Lerp(GoldRim, Gold, inner);
            face = Color::Lerp(face, Color::White(), 0.35f * light * inner);
            c = Over(c, face.WithAlpha(cover));
        }
        return c;
    });
}

bool InsidePolygon(float x, float y, const std::vector<Vector2>& points) {
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2 a = points[i], b = points[j];
        // A ray to the right flips the answer at each edge it crosses. Testing both ends with the
        // same comparison counts a shared corner once and skips level edges, so b.y - a.y is never
        // zero in the division.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Bolts side by side, each sampled four times per pixel for smooth edges.
ImageData Bolts(int count) {
    const std::vector<Vector2> bolt{{8, 62}, {-30, -4}, {-4, -4}, {-14, -62}, {30, 8}, {4, 8}};
    const float spread = count == 1 ? 0 : 36;
    const float scale = count == 1 ? 1.f : 0.8f;
    return UiSprites::Draw(Size, Size, [&](float u, float v) {
        const float x = (u - 0.5f) * Size, y = (0.5f - v) * Size;
        Color c = Color::Clear();
        for (int k = 0; k < count; ++k) {
            // Centres the group: two bolts sit at -18 and 18, three at -36, 0 and 36 with the
            // middle one raised by 10.
            const float cx = (k - (count - 1) / 2.f) * spread, cy = count == 3 && k == 1 ? 10.f : 0.f;
            int hits = 0, core = 0;
            for (const float dx : {-0.25f, 0.25f})
                for (const float dy : {-0.25f, 0.25f}) {
                    const float px = (x + dx - cx) / scale, py = (y + dy - cy) / scale;
                    if (InsidePolygon(px, py, bolt)) ++hits;
                    // Enlarging the sample's coordinates tests a bolt shrunk to 80% of the width
                    // and about 89% of the height. Samples that hit only the full bolt give the
                    // darker edge.
                    if (InsidePolygon(px * 1.25f, py * 1.12f, bolt)) ++core;
                }
            if (hits == 0) continue;
            c = Over(c, Color::Lerp(BoltEdge, Bolt, core / 4.f).WithAlpha(hits / 4.f));
        }
        return c;
    });
}

ImageData Bulb() {
    return UiSprites::Draw(Size, Size, [](float u, float v) {
        const float x = (u - 0.5f) * Size, y = (0.5f - v) * Size;
        const float glass = DiscCoverage(x, y, {0, 14, 46});
        const float base = UiSprites::RoundedCoverage(x, y + 46, 24, 14, 6, 1);
        const float glow = std::clamp(1 - std::hypot(x + 14, y - 28) / 40, 0.f, 1.f);
        Color c = Color::FromHex(0xFFE27A).WithAlpha(glass);
        // Both colours carry the same alpha, so the glow changes the tint and leaves the bulb's
        // soft edge alone.
        c = Color::Lerp(c, Color::White().WithAlpha(glass), 0.6f * glow);
        return Over(c, Color::FromHex(0x8A93B0).WithAlpha(base));
    });
}

ImageData BlueprintPicture() {
    return UiSprites::Draw(Size, Size, [](float u, float v) {
        const float x = (u - 0.5f) * Size, y = (0.5f - v) * Size;
        const float sheet = UiSprites::RoundedCoverage(x, y, 60, 52, 8, 1);
        const bool line = std::fmod(std::abs(x + 60), 20.f) < 2 || std::fmod(std::abs(y + 52), 20.f) < 2;
        // Where the two strokes overlap the sum can pass 1, so the last blend caps it.
        const float mark = UiSprites::RoundedCoverage(x - 10, y - 6, 26, 4, 2, 1) +
                           UiSprites::RoundedCoverage(x + 16, y + 10, 4, 24, 2, 1);
        Color c = Color::FromHex(0x2D6CDF).WithAlpha(sheet);
        if (line) c = Color::Lerp(c, Color::FromHex(0x8FB6FF).WithAlpha(sheet), 0.6f);
        return Color::Lerp(c, Color::White().WithAlpha(sheet), std::min(mark, 1.f));
    });
}

ImageData SlotPicture() {
    return UiSprites::Draw(Size, Size, [](float u, float v) {
        const float x = (u - 0.5f) * Size, y = (0.5f - v) * Size;
        const float face = UiSprites::RoundedCoverage(x, y, 56, 56, 16, 1);
        const float hole = UiSprites::RoundedCoverage(x, y, 46, 46, 10, 1);
        const float plus = std::max(UiSprites::RoundedCoverage(x, y, 26, 6, 3, 1),
                                    UiSprites::RoundedCoverage(x, y, 6, 26, 3, 1));
        Color c = Color::FromHex(0x9AA6D6).WithAlpha(face);
        c = Color::Lerp(c, Color::FromHex(0x2E3866), hole);
        return Color::Lerp(c, Color::FromHex(0xF2B33D), plus);
    });
}

ImageData GiftPicture() {
    return UiSprites::Draw(Size, Size, [](float u, float v) {
        const float x = (u - 0.5f) * Size, y = (0.5f - v) * Size;
        const float box = UiSprites::RoundedCoverage(x, y + 12, 52, 44, 6, 1);
        const float lid = UiSprites::RoundedCoverage(x, y - 38, 60, 12, 4, 1);
        const float ribbon =
            std::max(UiSprites::RoundedCoverage(x, y + 2, 9, 58, 2, 1),
                     std::max(DiscCoverage(x, y, {-16, 56, 14}), DiscCoverage(x, y, {16, 56, 14})));
        Color c = Color::FromHex(0xC7413B).WithAlpha(std::max(box, lid));
        return Over(c, Color::FromHex(0xFFD34D).WithAlpha(ribbon));
    });
}

} // namespace

const SkuSprites& SkuSprites::Of(const SceneObject& object) {
    Runtime* runtime = object.GetScene().GetRuntime();
    // Nothing is registered without a runtime, so a later call that has one still makes the
    // pictures.
    static const SkuSprites none;
    if (!runtime) return none;
    if (auto* made = runtime->GetService<SkuSprites>()) return *made;
    auto sprites = std::make_shared<SkuSprites>();
    UIContext* ui = UIContext::Of(object);
    if (IRenderer* renderer = ui ? ui->Renderer() : nullptr) {
        const auto make = [renderer](const ImageData& image) -> std::shared_ptr<Sprite> {
            auto texture = renderer->CreateTexture(image);
            // A failed texture leaves a null entry, not a shorter list, so the other pictures keep
            // their indices.
            return texture ? Sprite::Create(std::move(texture)) : nullptr;
        };
        sprites->coins = {
            make(Coins({{0, 0, 44}})), make(Coins({{-18, -10, 38}, {18, 10, 38}})),
            make(Coins({{-26, -18, 34}, {26, -18, 34}, {0, 20, 34}})),
            make(Coins({{-30, -26, 30}, {30, -26, 30}, {-16, 16, 30}, {18, 22, 32}, {0, -8, 32}}))};
        sprites->bolts = {make(Bolts(1)), make(Bolts(2)), make(Bolts(3))};
        sprites->hint = make(Bulb());
        sprites->blueprint = make(BlueprintPicture());
        sprites->slot = make(SlotPicture());
        sprites->gift = make(GiftPicture());
    }
    // Registered whether or not pictures were made, so the first call settles what later ones get.
    // The runtime's hold also keeps the returned reference valid once the local pointer is gone.
    runtime->SetService<SkuSprites>(sprites);
    return *sprites;
}
