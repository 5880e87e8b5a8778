/*
 * Draws the shared sprites in code and stores them with the runtime. Of looks for the stored set
 * first and otherwise paints each picture through Draw, with RoundedCoverage shaping the face and
 * the shadow.
 */
#include "Core/UI/UiSprites.h"

#include <algorithm>
#include <cmath>

#include "Platform/Scene/Runtime.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/UIContext.h"

using namespace Platform;

// Clamping comes first so that values outside 0..1 cannot wrap; 0.5 gives 127.5, rounded to 128.
std::uint8_t UiSprites::Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(255 * std::clamp(v, 0.f, 1.f)));
}

// With hw 64, r 44 and soft 1.2, the middle of a side (64, 0) has qx 44 and outside 0, so its
// coverage is 0.5. The floor of 0.001 avoids dividing by a zero `soft`.
float UiSprites::RoundedCoverage(float dx, float dy, float hw, float hh, float r, float soft) {
    const float qx = std::max(std::abs(dx) - (hw - r), 0.f);
    const float qy = std::max(std::abs(dy) - (hh - r), 0.f);
    const float outside =
        std::hypot(qx, qy) - r + std::min(std::max(std::abs(dx) - hw, std::abs(dy) - hh), 0.f);
    return std::clamp(0.5f - outside / std::max(soft, 0.001f), 0.f, 1.f);
}

const UiSprites& UiSprites::Of(const SceneObject& object) {
    Runtime* runtime = object.GetScene().GetRuntime();
    static const UiSprites none;
    if (!runtime) return none;
    if (auto* made = runtime->GetService<UiSprites>()) return *made;
    auto sprites = std::make_shared<UiSprites>();
    UIContext* ui = UIContext::Of(object);
    IRenderer* renderer = ui ? ui->Renderer() : nullptr;
    if (renderer) {
        auto make = [renderer](const ImageData& image) -> std::shared_ptr<Sprite> {
            auto texture = renderer->CreateTexture(image);
            return texture ? Sprite::Create(std::move(texture)) : nullptr;
        };
        constexpr int FaceSize = 128;
        sprites->face = make(Draw(FaceSize, FaceSize, [](float u, float v) {
            const float a = RoundedCoverage((u - 0.5f) * FaceSize, (v - 0.5f) * FaceSize, FaceSize / 2.f,
                                            FaceSize / 2.f, FaceBorder - 4, 1.2f);
            return Color{1, 1, 1, a};
        }));
        constexpr int ShadowSize = 160;
        // Squaring the coverage thins the rim: halfway down a side's blur 0.5 becomes an alpha of
        // 0.55 * 0.25, about 0.14.
        sprites->shadow = make(Draw(ShadowSize, ShadowSize, [](float u, float v) {
            const float a = RoundedCoverage((u - 0.5f) * ShadowSize, (v - 0.5f) * ShadowSize,
                                            ShadowSize / 2.f - 24, ShadowSize / 2.f - 24, 40, 40);
            return Color{0, 0, 0, 0.55f * a * a};
        }));
        sprites->glow = make(Draw(128, 128, [](float u, float v) {
            // Beyond 1 in the corners, hence the clamp: a negative base with a fractional power is
            // not a number.
            const float d = std::hypot(u - 0.5f, v - 0.5f) * 2;
            return Color{1, 1, 1, std::pow(std::clamp(1 - d, 0.f, 1.f), 1.6f)};
        }));
    }
    // Stored even without a renderer, so later calls return the same empty set.
    runtime->SetService<UiSprites>(sprites);
    return *sprites;
}
