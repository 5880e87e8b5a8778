/*
 * Paints the bar's pictures in code: each pixel gets a vertical blend of two colours, and its
 * alpha comes from a shape, a rounded box for the fills or the bolt polygon for the icons.
 * EnergyBarSprites::Of is the way in. It hands back the set held by the object's runtime, or draws
 * one, turns the images into textures and sprites, and registers it for later calls.
 */
#include "Core/UI/EnergyBar/EnergyBarSprites.h"

#include <algorithm>
#include <array>

#include "Core/UI/UiSprites.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/UIContext.h"

using namespace Platform;

namespace {

constexpr Color FillTop = Color::FromHex(0xFFD86B);
constexpr Color FillBottom = Color::FromHex(0xF29A2E);
constexpr Color OverfillTop = Color::FromHex(0xE59BFF);
constexpr Color OverfillBottom = Color::FromHex(0x9B4DFF);

// The lightning bolt as a polygon in 0..1 of the icon, clockwise from its top.
constexpr std::array<Vector2, 7> Bolt = {{{0.62f, 0.04f},
                                          {0.20f, 0.56f},
                                          {0.47f, 0.56f},
                                          {0.36f, 0.96f},
                                          {0.80f, 0.42f},
                                          {0.53f, 0.42f},
                                          {0.66f, 0.04f}}};

// Even-odd rule: each edge that crosses the height v to the right of u flips the answer. At (0.5,
// 0.5) only the edge from (0.36, 0.96) to (0.80, 0.42) does, at about 0.73, so the point is
// inside. Level edges fail the first test, which also keeps the division from meeting a zero
// height.
bool InsideBolt(float u, float v) {
    bool inside = false;
    for (std::size_t i = 0, j = Bolt.size() - 1; i < Bolt.size(); j = i++) {
        const Vector2 a = Bolt[i], b = Bolt[j];
        if ((a.y > v) != (b.y > v) && u < (b.x - a.x) * (v - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// The bolt's coverage of a pixel, from 4 x 4 samples.
float BoltCoverage(float u, float v, float pixel) {
    // The samples sit at -3/8, -1/8, 1/8 and 3/8 of a pixel around the centre; 8 hits of 16 give
    // an alpha of 0.5.
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            hits += InsideBolt(u + (sx - 1.5f) * pixel / 4, v + (sy - 1.5f) * pixel / 4);
    return hits / 16.f;
}

ImageData RoundedGradient(Color top, Color bottom) {
    constexpr int Size = 64;
    return UiSprites::Draw(Size, Size, [=](float u, float v) {
        // Moves the origin to the middle, so u from 0 to 1 becomes -32 to 32.
        const float a = UiSprites::RoundedCoverage((u - 0.5f) * Size, (v - 0.5f) * Size, Size / 2.f,
                                                   Size / 2.f, EnergyBarSprites::FillBorder - 2, 1.2f);
        return Color::Lerp(top, bottom, v).WithAlpha(a);
    });
}

ImageData BoltIcon(Color top, Color bottom) {
    constexpr int Size = 96;
    return UiSprites::Draw(Size, Size, [=](float u, float v) {
        return Color::Lerp(top, bottom, v).WithAlpha(BoltCoverage(u, v, 1.f / Size));
    });
}

} // namespace

const EnergyBarSprites& EnergyBarSprites::Of(const SceneObject& object) {
    // Lets an object without a runtime still get a valid reference, with four null sprites.
    static const EnergyBarSprites none;
    Runtime* runtime = object.GetScene().GetRuntime();
    if (!runtime) return none;
    if (auto* made = runtime->GetService<EnergyBarSprites>()) return *made;
    auto sprites = std::make_shared<EnergyBarSprites>();
    UIContext* ui = UIContext::Of(object);
    if (IRenderer* renderer = ui ? ui->Renderer() : nullptr) {
        auto make = [renderer](const ImageData& image) -> std::shared_ptr<Sprite> {
            auto texture = renderer->CreateTexture(image);
            return texture ? Sprite::Create(std::move(texture)) : nullptr;
        };
        sprites->fill = make(RoundedGradient(FillTop, FillBottom));
        sprites->overfill = make(RoundedGradient(OverfillTop, OverfillBottom));
        sprites->energyIcon = make(BoltIcon(FillTop, FillBottom));
        sprites->overfillEnergyIcon = make(BoltIcon(OverfillTop, OverfillBottom));
    }
    // The runtime's hold on the set keeps the returned reference valid once the local pointer is
    // gone.
    runtime->SetService<EnergyBarSprites>(sprites);
    return *sprites;
}
