/*
 * Checks what graphics send to the renderer by running a frame and reading the draw calls a
 * recorder has kept. One part follows alpha through nested canvas groups, the others follow the
 * geometry of partly filled images. Horizontal and vertical fills arrive as one textured quad,
 * partial radial fills as a triangle list, and a full radial fill without a sprite as a plain
 * fill.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "support/UiTestScene.h"

using namespace Platform;
using TestSupport::DrawRecorder;
using TestSupport::UiTestScene;

namespace {

// Sums half the absolute cross product of two edges per triangle, so the winding direction does
// not matter. Overlapping triangles would count twice, which lets the area check catch them.
// Testing i + 2 against the size handles an empty list without unsigned underflow and ignores a
// trailing incomplete triangle.
float Area(const std::vector<Vertex>& triangles) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

} // namespace

TEST(CanvasGroup, AlphaMultipliesIntoEverythingBeneath) {
    UiTestScene scene;
    auto& outer = scene.Place("Outer", 0, 0, 1080, 1920);
    auto& outerGroup = outer.AddComponent<CanvasGroup>();
    outerGroup.alpha = 0.5f;
    auto& inner = scene.Place("Inner", 0, 0, 1080, 1920, &outer);
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.alpha = 0.5f;
    auto& deep = scene.Place("Deep", 0, 0, 100, 100, &inner).AddComponent<Image>();
    deep.color = Color{1, 0, 0, 0.8f};
    scene.Place("BesideInner", 0, 0, 100, 100, &outer).AddComponent<Image>();
    scene.Place("Outside", 0, 0, 100, 100).AddComponent<Image>();

    // Renders one frame and returns the alphas in draw order: Deep, BesideInner, Outside. The
    // exact comparisons rely on the recorder holding just the latest frame's calls.
    auto alphas = [&] {
        scene.Frame();
        std::vector<float> a;
        for (const auto& call : scene.renderer.calls)
            a.push_back(call.color.a);
        return a;
    };
    // Deep gets 0.5 * 0.5 * 0.8 = 0.2, BesideInner just the outer 0.5, and Outside keeps its own
    // 1.
    EXPECT_EQ(alphas(), (std::vector<float>{0.2f, 0.5f, 1}));
    EXPECT_EQ(scene.renderer.calls[0].color.r, 1);

    // Cutting off the outer group leaves Deep with 0.5 * 0.8 = 0.4, while BesideInner still
    // follows the outer group.
    innerGroup.ignoreParentGroups = true;
    EXPECT_EQ(alphas(), (std::vector<float>{0.4f, 0.5f, 1}));

    // The same 0.4 now comes by another route: the disabled inner group loses both its alpha and
    // its ignore flag, so the outer 0.5 applies to Deep again.
    innerGroup.SetEnabled(false);
    EXPECT_EQ(alphas(), (std::vector<float>{0.4f, 0.5f, 1})) << "a disabled group has no effect";

    // Deep and BesideInner must vanish from the call list altogether, not appear in it with alpha
    // 0.
    outerGroup.alpha = 0;
    EXPECT_EQ(alphas(), std::vector<float>{1}) << "nothing is drawn at alpha 0";
}

TEST(Image, FilledImagesDrawTheirFillAmount) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        float amount;
        Rect expected; // for horizontal and vertical fills: the quad drawn, in screen pixels
        Rect uv;
        float area; // for radial fills: the fraction of the rectangle covered
    };
    // The image covers (100, 200)-(300, 300).
    const std::vector<Case> cases = {
        {"horizontal from the left",
         Image::FillMethod::Horizontal,
         Image::OriginLeft,
         0.25f,
         {100, 200, 50, 100},
         {0, 0, 0.25f, 1},
         0},
        {"horizontal from the right",
         Image::FillMethod::Horizontal,
         Image::OriginRight,
         0.25f,
         {250, 200, 50, 100},
         {0.75f, 0, 0.25f, 1},
         0},
        {"vertical from the bottom",
         Image::FillMethod::Vertical,
         Image::OriginBottom,
         0.5f,
         {100, 200, 200, 50},
         {0, 0, 1, 0.5f},
         0},
        {"amount above one",
         Image::FillMethod::Horizontal,
         Image::OriginLeft,
         3,
         {100, 200, 200, 100},
         {0, 0, 1, 1},
         0},
        {"radial eighth reaches a corner",
         Image::FillMethod::Radial360,
         Image::RadialBottom,
         0.125f,
         {},
         {},
         0.125f},
        {"radial quarter", Image::FillMethod::Radial360, Image::RadialTop, 0.25f, {}, {}, 0.25f},
        {"radial half", Image::FillMethod::Radial360, Image::RadialBottom, 0.5f, {}, {}, 0.5f},
        {"radial three quarters", Image::FillMethod::Radial360, Image::RadialLeft, 0.75f, {}, {}, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestScene scene;
        auto& image = scene.Place("Bar", 100, 200, 200, 100).AddComponent<Image>();
        image.sprite = Sprite::Create(std::make_shared<DrawRecorder::FakeTexture>(64, 32));
        image.type = Image::Type::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        scene.Frame();
        ASSERT_EQ(scene.renderer.calls.size(), 1u);
        const auto& call = scene.renderer.calls[0];
        EXPECT_EQ(call.texture, image.sprite->texture.get());
        if (c.method == Image::FillMethod::Radial360) {
            ASSERT_EQ(call.kind, DrawRecorder::Kind::Triangles);
            // The fraction is one of area, although the rectangle is twice as wide as high. An
            // eighth from the bottom centre reaches the corner: a triangle of 100 x 50 / 2 = 2500,
            // which is 0.125 of 20000. A true 45 degree turn would cover just 1250.
            EXPECT_NEAR(Area(call.vertices), c.area * 200 * 100, 1);
            continue;
        }
        ASSERT_EQ(call.kind, DrawRecorder::Kind::Texture);
        // Opposite corners pin down the whole axis-aligned quad: index 0 is the minimum and index
        // 2 the maximum.
        EXPECT_EQ(call.quad.corners[0], c.expected.min());
        EXPECT_EQ(call.quad.corners[2], c.expected.max());
        EXPECT_EQ(call.uv, c.uv);
    }
}

TEST(Image, RadialFillTurnsFromItsOriginInItsDirection) {
    UiTestScene scene;
    auto& image = scene.Place("Pie", 0, 0, 100, 100).AddComponent<Image>();
    image.type = Image::Type::Filled;
    image.fillOrigin = Image::RadialTop;
    image.fillAmount = 0.25f;
    // Tells the side by the mean x of the vertices. The pie's centre is at x = 50, so a quarter
    // lying to the right of it averages above 50, and its mirror image below.
    auto coveredRight = [&] {
        scene.Frame();
        const auto& vertices = scene.renderer.calls.at(0).vertices;
        float sumX = 0;
        for (const auto& v : vertices)
            sumX += v.position.x;
        return sumX / static_cast<float>(vertices.size()) > 50;
    };
    EXPECT_TRUE(coveredRight()) << "clockwise from the top goes right";
    image.fillClockwise = false;
    EXPECT_FALSE(coveredRight());

    // Both ends of the range leave the triangle path: 0 issues no draw call at all, and 1 draws
    // the rectangle directly.
    image.fillAmount = 0;
    scene.Frame();
    EXPECT_TRUE(scene.renderer.calls.empty());
    image.fillAmount = 1;
    scene.Frame();
    EXPECT_EQ(scene.renderer.calls.at(0).kind, DrawRecorder::Kind::Fill)
        << "a full pie is the plain rectangle";
}
