// Draws a small UI scene with the SDL renderer offscreen and compares it with its reference picture
// (support/ReferencePicture.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Platform/Render/Png.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Mask.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIContext.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "support/ReferencePicture.h"

using namespace Platform;

namespace {

constexpr int Width = 270; // a quarter of the reference resolution
constexpr int Height = 480;
// Places a child by its lower left corner and size, in reference units relative to the parent. At
// a scale of 1/4 the panel's 90,160 900x1600 covers 225 x 400 pixels starting at 22.5,40.
SceneObject& Place(SceneObject& parent, const char* name, Rect rect) {
    auto& object = parent.CreateChild(name);
    auto& t = object.Transform();
    t.anchorMin = t.anchorMax = t.pivot = {0, 0};
    t.anchoredPosition = rect.min();
    t.sizeDelta = rect.size();
    return object;
}

// Takes the content by value so that it can be moved into the component. A font size of 80 comes
// to 20 pixels at the scene's scale.
Text& Label(SceneObject& parent, const char* name, Rect rect, std::string content, int size, Color color) {
    auto& text = Place(parent, name, rect).AddComponent<Text>();
    text.text = std::move(content);
    text.fontSize = size;
    text.color = color;
    text.alignment = TextAnchor::MiddleCenter;
    return text;
}

// Red, green, blue and white quarters.
ImageData Quarters() {
    ImageData image{8, 8, {}};
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            // The first four rows are the top half. Row 6, column 1 has only blue set, while row
            // 6, column 6 has all three and is white.
            const bool top = row < 4, left = column < 4;
            const std::uint8_t r = top && left ? 255 : (!top && !left ? 255 : 0);
            const std::uint8_t g = top && !left ? 255 : (!top && !left ? 255 : 0);
            const std::uint8_t b = !top ? 255 : 0;
            // Four bytes a pixel, row after row, 8 * 8 * 4 = 256 bytes in all.
            image.rgba.insert(image.rgba.end(), {r, g, b, 255});
        }
    return image;
}

// The renderer is passed in as well because the picture's texture must be created by the one that
// will draw it.
void BuildScene(Runtime& runtime, IRenderer& renderer) {
    auto& root = runtime.GetScene().CreateObject("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>(); // 1080 x 1920 reference: a scale of 1/4

    auto& panel = Place(root, "Panel", {90, 160, 900, 1600});
    panel.AddComponent<Image>().color = Color::FromHex(0x2B3A67);
    auto& content = Place(panel, "Content", {0, 0, 900, 1600});
    // The group sits on the content and not on the panel, so it fades everything placed below
    // while the panel's own colour stays opaque.
    content.AddComponent<CanvasGroup>().alpha = 0.8f;

    Label(content, "Title", {50, 1300, 800, 250}, "Tap to <b>continue</b>", 80, Color::White());

    auto& picture = Place(content, "Picture", {250, 850, 400, 400}).AddComponent<Image>();
    picture.sprite = Sprite::Create(renderer.CreateTexture(Quarters()));

    auto& pie = Place(content, "Pie", {100, 500, 250, 250}).AddComponent<Image>();
    pie.color = Color::FromHex(0xF2C14E);
    pie.type = Image::Type::Filled;
    pie.fillMethod = Image::FillMethod::Radial360;
    pie.fillOrigin = Image::RadialTop;
    // 0.7 of a full turn is 252 degrees, starting from the top.
    pie.fillAmount = 0.7f;

    auto& track = Place(content, "Track", {400, 575, 400, 100});
    track.AddComponent<Image>().color = Color::FromHex(0x111111);
    auto& bar = Place(track, "Bar", {0, 0, 400, 100}).AddComponent<Image>();
    bar.color = Color::FromHex(0x5FAD56);
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    // 0.6 * 400 = 240 units, or 60 pixels; the dark track shows through along the rest.
    bar.fillAmount = 0.6f;

    auto& button = Place(content, "Button", {200, 150, 500, 200});
    button.AddComponent<Image>().color = Color::FromHex(0xE4572E);
    button.AddComponent<Button>();
    Label(button, "Label", {0, 0, 500, 200}, "Play", 80, Color::White());

    // A scroll list: six rows laid out in a masked viewport, scrolled halfway.
    auto& scroll = Place(content, "Scroll", {680, 800, 200, 450});
    scroll.AddComponent<Image>().color = Color::FromHex(0x1B2440);
    scroll.AddComponent<Mask>();
    auto& list = scroll.CreateChild("Content");
    auto& lt = list.Transform();
    // Stretched across the viewport's top edge with no extra width, so the list is as wide as the
    // viewport. With the pivot at the top it grows downwards as the fitter sets its height.
    lt.anchorMin = {0, 1};
    lt.anchorMax = {1, 1};
    lt.pivot = {0.5f, 1};
    lt.sizeDelta = {0, 0};
    auto& layout = list.AddComponent<VerticalLayoutGroup>();
    layout.spacing = 10;
    // Rows keep their own height of 100, so the list comes to 6 * 100 + 5 * 10 = 650.
    layout.childControlHeight = false;
    list.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 6; ++i) {
        auto& row = list.CreateChild("Row" + std::to_string(i));
        row.Transform().sizeDelta = {200, 100};
        row.AddComponent<Image>().color = i % 2 ? Color::FromHex(0x8E7DBE) : Color::FromHex(0x4EA5D9);
        Label(row, "Label", {0, 0, 200, 100}, std::to_string(i + 1), 60, Color::White());
    }
    auto& scrollRect = scroll.AddComponent<ScrollRect>();
    scrollRect.SetContent(&lt);
    scrollRect.SetViewport(&scroll.Transform());
    scrollRect.horizontal = false;
    // Comes after the content and viewport are set, since the position is relative to both. The
    // list overhangs the viewport by 650 - 450 = 200, so halfway hides 100 at each end: exactly
    // the first and the last row.
    scrollRect.SetVerticalNormalizedPosition(0.5f);
}

} // namespace

TEST(OffscreenRenderPictures, ASmallSceneMatchesItsReference) {
    auto renderer = SdlRenderer::Offscreen(Width, Height);
    // The renderer is dereferenced below, so the test has to stop here if none could be made.
    ASSERT_NE(renderer, nullptr);
    Runtime runtime({Width, Height}, renderer.get());
    UIContext::Install(runtime);
    // Seen in the margin that the panel leaves round itself.
    runtime.ClearColor = Color::FromHex(0x101010);
    BuildScene(runtime, *renderer);
    // One frame is run so that the scene has been laid out and drawn before the pixels are
    // captured.
    runtime.Advance(1.0 / 60);

    const auto actual = renderer->Capture({0, 0, Width, Height});
    ASSERT_TRUE(actual);
    TestSupport::ExpectMatchesPicture(*actual, "ui_scene", {Width, Height});
}
