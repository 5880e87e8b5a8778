/*
 * Paints the pack popup's pictures in code and shares one set per runtime. Each painter gives
 * UiSprites::Draw a function from a point of the picture to a colour, built by laying soft-edged
 * shapes over each other with Blend. Of looks for a set registered with the runtime, and otherwise
 * paints one, turns the images into sprites through the renderer and registers it.
 */
#include "Core/UI/ElementPack/ElementPackPictures.h"

#include <algorithm>
#include <cmath>

#include "Core/UI/UiSprites.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/UIContext.h"

using namespace Platform;

namespace {

constexpr int W = 300, H = 260;
constexpr Color Cardboard = Color::FromHex(0x8A5A2B);
constexpr Color CardboardLight = Color::FromHex(0xB8803F);
constexpr Color Ribbon = Color::FromHex(0xF2B33D);
constexpr int SmokeFrames = 10;

// Lays an opaque colour over another by coverage; the alpha of `above` is ignored. The result is
// as solid as the denser of the two: coverage 0.2 over alpha 0.5 keeps 0.5, coverage 0.2 over
// nothing gives 0.2.
Color Blend(Color below, Color above, float coverage) {
    return Color::Lerp(below, above.WithAlpha(1), coverage).WithAlpha(std::max(below.a, coverage));
}

ImageData ClosedBox() {
    return UiSprites::Draw(W, H, [](float u, float v) {
        // Coordinates in pixels from the picture's middle, y upwards. An offset moves a shape the
        // other way: y + 30 centres the body 30 below the middle, y - 72 the lid 72 above it.
        const float x = (u - 0.5f) * W, y = (0.5f - v) * H;
        const float body = UiSprites::RoundedCoverage(x, y + 30, 120, 90, 10, 1);
        const float lid = UiSprites::RoundedCoverage(x, y - 72, 136, 28, 8, 1);
        const float band = UiSprites::RoundedCoverage(x, y + 10, 18, 116, 4, 1);
        const float bow = std::max(UiSprites::RoundedCoverage(x + 30, y - 110, 30, 16, 14, 1),
                                   UiSprites::RoundedCoverage(x - 30, y - 110, 30, 16, 14, 1));
        Color c = Color::Clear();
        c = Blend(c, Cardboard, body);
        c = Blend(c, CardboardLight, lid);
        // The band is cut to the cardboard by multiplying with it, while the bow is not, so it can
        // stand above the lid.
        c = Blend(c, Ribbon, std::max(band * std::max(body, lid), bow));
        return c;
    });
}

ImageData OpenBox() {
    return UiSprites::Draw(W, H, [](float u, float v) {
        const float x = (u - 0.5f) * W, y = (0.5f - v) * H;
        // Strongest at (0, 40), the box's mouth, and gone at 150 across or 120 up and down.
        // Halfway out, 0.5 to the power 1.5 is about 0.35, which makes an alpha of about 0.28
        // below.
        const float glow = std::pow(std::clamp(1 - std::hypot(x / 150, (y - 40) / 120), 0.f, 1.f), 1.5f);
        const float inside = UiSprites::RoundedCoverage(x, y - 40, 116, 16, 8, 1);
        const float body = UiSprites::RoundedCoverage(x, y + 40, 120, 80, 10, 1);
        const float flapL = UiSprites::RoundedCoverage(x + 140, y - 60, 40, 12, 6, 1);
        const float flapR = UiSprites::RoundedCoverage(x - 140, y - 60, 40, 12, 6, 1);
        Color c = Color::FromHex(0xFFE9A8).WithAlpha(0.8f * glow);
        // Painted from back to front: the body comes after the dark inside and hides its lower
        // part.
        c = Blend(c, Color::FromHex(0x3A2410), inside);
        c = Blend(c, Cardboard, body);
        c = Blend(c, CardboardLight, std::max(flapL, flapR));
        c = Blend(c, Ribbon, UiSprites::RoundedCoverage(x, y + 40, 18, 80, 4, 1) * body);
        return c;
    });
}

// A ring of puffs that grows and fades over the frames.
ImageData Smoke(int frame) {
    constexpr int S = 240;
    // Runs from 0.1 to 1, so even the first frame shows puffs: 7 from the centre with a radius of
    // 27, against 70 and 54 in the last. The last frame keeps an alpha of 0.15.
    const float t = (frame + 1.f) / SmokeFrames;
    return UiSprites::Draw(S, S, [t](float u, float v) {
        const float x = (u - 0.5f) * S, y = (0.5f - v) * S;
        float a = 0;
        for (int k = 0; k < 8; ++k) {
            // 0.785 is close to an eighth of a full turn, so the eight puffs close the ring;
            // adding t turns it a little from frame to frame.
            const float angle = k * 0.785f + t;
            const float cx = std::cos(angle) * 70 * t, cy = std::sin(angle) * 70 * t;
            const float r = 24 + 30 * t;
            a = std::max(a, std::clamp(r - std::hypot(x - cx, y - cy), 0.f, 1.f));
        }
        return Color::FromHex(0xE8E6F0).WithAlpha(a * (1 - t * 0.85f));
    });
}

} // namespace

const ElementPackPictures& ElementPackPictures::Of(const SceneObject& object) {
    Runtime* runtime = object.GetScene().GetRuntime();
    static const ElementPackPictures none;
    if (!runtime) return none;
    if (auto* made = runtime->GetService<ElementPackPictures>()) return *made;
    auto pictures = std::make_shared<ElementPackPictures>();
    UIContext* ui = UIContext::Of(object);
    if (IRenderer* renderer = ui ? ui->Renderer() : nullptr) {
        const auto make = [renderer](const ImageData& image) -> std::shared_ptr<Sprite> {
            auto texture = renderer->CreateTexture(image);
            return texture ? Sprite::Create(std::move(texture)) : nullptr;
        };
        pictures->closedBox = make(ClosedBox());
        pictures->openBox = make(OpenBox());
        for (int i = 0; i < SmokeFrames; ++i)
            pictures->smoke.push_back(make(Smoke(i)));
    }
    // Registered even when there was no renderer, so later calls get the same empty set. The
    // renderer has to be in place by the first call for a runtime.
    runtime->SetService<ElementPackPictures>(pictures);
    return *pictures;
}
