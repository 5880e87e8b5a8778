/*
 * Checks Mask in drawing and in pointer tests on one small tree of nested masks. A frame sends the
 * boxes' fills and the masks' clips to a DrawRecorder, whose log is compared line by line, so both
 * the order and the rectangles count. The pointer test asks Mask::IsPointVisible directly and
 * needs no frame, because it works from the objects' rectangles and the masks above them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Scene/Runtime.h"
#include "Platform/UI/Mask.h"
#include "support/DrawRecorder.h"

using namespace Platform;
using TestSupport::DrawRecorder;

namespace {

// Fills its object's rectangle.
struct Box : Component {
    void OnDraw(DrawContext& context) override {
        Quad quad;
        Transform().GetWorldCorners(quad.corners);
        context.renderer.FillQuad(quad, Color::White());
    }
};

using Lines = std::vector<std::string>;

// Outer mask 400 x 200 at the screen's centre (300..700, 400..600) holding a box and an inner mask
// 100 x 100 (450..550, 450..550) with a box; then a box beside the masks.
struct Masks {
    // Declared before runtime, which is given its address, so it is built first and destroyed
    // last.
    DrawRecorder renderer{1000, 1000};
    Runtime runtime{{1000, 1000}, &renderer};
    SceneObject& outer = runtime.GetScene().CreateObject("Outer");
    SceneObject& inside = outer.CreateChild("Inside");
    SceneObject& inner = outer.CreateChild("Inner");
    SceneObject& deep = inner.CreateChild("Deep");
    SceneObject& beside = runtime.GetScene().CreateObject("Beside");

    Masks() {
        outer.Transform().sizeDelta = {400, 200};
        outer.AddComponent<Box>();
        outer.AddComponent<Mask>();
        // Wider than the outer mask on purpose: it spans 200..800, so 100 on each side lies
        // outside 300..700.
        inside.Transform().sizeDelta = {600, 50};
        inside.AddComponent<Box>();
        inner.Transform().sizeDelta = {100, 100};
        inner.AddComponent<Mask>();
        deep.Transform().sizeDelta = {300, 300};
        deep.AddComponent<Box>();
        beside.Transform().sizeDelta = {10, 10};
        // An offset from the screen's centre: 500 + 400 puts the middle at 900 and the left edge
        // at 895.
        beside.Transform().anchoredPosition = {400, 0};
        beside.AddComponent<Box>();
    }
};

} // namespace

TEST(Mask, ClipsChildrenAndPopsAfterThemInNestingOrder) {
    Masks scene;
    scene.runtime.Frame(1 / 60.0);
    // A mask's own box is filled before its clip is pushed, so the clip applies to the children.
    // Fills are logged at full size, not cut to the clip. Each clip stays on until the last
    // descendant is drawn, hence the two pops in a row after the deepest box.
    EXPECT_EQ(scene.renderer.log, (Lines{
                                      "Fill 300,400 400x200",
                                      "PushClip 300,400 400x200",
                                      "Fill 200,475 600x50",
                                      "PushClip 450,450 100x100",
                                      "Fill 350,350 300x300",
                                      "PopClip",
                                      "PopClip",
                                      "Fill 895,495 10x10",
                                  }));

    scene.inner.GetComponent<Mask>()->SetEnabled(false);
    // The children move along with the outer mask, so their fills shift by 100 too, while the box
    // beside it is no child and stays at 895.
    scene.outer.Transform().anchoredPosition = {-100, 0};
    scene.runtime.Frame(1 / 60.0);
    EXPECT_EQ(scene.renderer.log, (Lines{
                                      "Fill 200,400 400x200",
                                      "PushClip 200,400 400x200",
                                      "Fill 100,475 600x50",
                                      "Fill 250,350 300x300",
                                      "PopClip",
                                      "Fill 895,495 10x10",
                                  }))
        << "a disabled mask clips nothing; a moved mask clips where it is now";
    EXPECT_EQ(scene.renderer.clipDepth, 0);
}

TEST(Mask, HidesPointsOutsideAnyMaskAboveFromThePointer) {
    Masks scene;
    struct Case {
        const char* name;
        const SceneObject* object;
        Vector2 point;
        bool visible;
    };
    // The answer depends on the masks above the object, not on whether the object itself covers
    // the point: the last case is visible at 10,10 although its box is at 895..905. The point
    // 400,500 lies in the outer mask's 300..700 but not in the inner one's 450..550. An edge
    // counts as inside.
    const Case cases[] = {
        {"inside both masks", &scene.deep, {500, 500}, true},
        {"inside the outer mask only", &scene.deep, {400, 500}, false},
        {"inside the outer mask, for a child of it", &scene.inside, {350, 500}, true},
        {"outside the outer mask, over its wide child", &scene.inside, {250, 500}, false},
        {"on the mask's edge", &scene.inside, {300, 500}, true},
        {"no mask above", &scene.beside, {10, 10}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mask::IsPointVisible(*c.object, c.point), c.visible) << c.name;

    scene.outer.GetComponent<Mask>()->SetEnabled(false);
    EXPECT_TRUE(Mask::IsPointVisible(scene.inside, {250, 500})) << "a disabled mask hides nothing";
}
