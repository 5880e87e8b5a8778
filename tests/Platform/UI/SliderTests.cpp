/*
 * Checks that a Slider turns pointer positions on its track into values, clamps them and reports
 * only real changes. SliderFixture builds the slider with its fill in a UiTestScene and logs each
 * reported value; the tests then drag through the scene's input or call the setters directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/UI/Image.h"
#include "Platform/UI/Slider.h"
#include "support/UiTestScene.h"

using namespace Platform;
using TestSupport::UiTestScene;

namespace {

// A slider whose track runs from x = 40 to x = 1040 on the screen.
struct SliderFixture {
    std::vector<Platform::Subscription> subscriptions;
    explicit SliderFixture(UiTestScene& scene) {
        auto& object = scene.Place("Slider", 40, 500, 1000, 60);
        object.AddComponent<Image>();
        auto& area = scene.Place("FillArea", 0, 0, 1000, 60, &object);
        auto& fill = scene.Place("Fill", 0, 0, 0, 0, &area);
        // Only the lower anchor is set here; the slider moves anchorMax.x to the normalized value.
        fill.Transform().anchorMin = {0, 0};
        fill.AddComponent<Image>();
        slider = &object.AddComponent<Slider>();
        slider->fillRect = &fill;
        slider->minValue = 0;
        slider->maxValue = 10;
        subscriptions.push_back(slider->onValueChanged.AddListener([this](float v) { values.push_back(v); }));
    }
    Slider* slider = nullptr;
    std::vector<float> values;
};

} // namespace

TEST(Slider, DraggingSetsTheValueAlongTheTrack) {
    UiTestScene scene;
    SliderFixture f(scene);
    scene.input.Drag({40, 530}, {790, 530}, 0.05); // three moves: a quarter, half and three quarters
    EXPECT_FLOAT_EQ(f.slider->Value(), 7.5f);
    EXPECT_EQ(f.values, (std::vector<float>{2.5f, 5, 7.5f})) << "the press at the start leaves 0 unchanged";
    EXPECT_FLOAT_EQ(f.slider->fillRect->Transform().anchorMax.x, 0.75f);

    f.slider->wholeNumbers = true;
    f.values.clear();
    // (500 - 40) / 1000 * 10 = 4.6 rounds to 5, and 2000 lies beyond the track's end at 1040, so
    // it gives 10.
    scene.input.Drag({500, 530}, {2000, 530}, 0.02); // pressed at 4.6, dragged past the end
    EXPECT_EQ(f.values, (std::vector<float>{5, 10}));
    EXPECT_FLOAT_EQ(f.slider->NormalizedValue(), 1);
}

TEST(Slider, ValueIsClampedAndOnlyChangesNotify) {
    UiTestScene scene;
    SliderFixture f(scene);
    f.slider->SetValue(-3);
    // -3 clamps to 0, which the slider already holds, so nothing is reported.
    EXPECT_TRUE(f.values.empty());
    f.slider->SetValue(12);
    f.slider->SetValue(11);
    // Both 12 and 11 clamp to 10, and the second call changes nothing.
    EXPECT_EQ(f.values, std::vector<float>{10});
    f.slider->SetValueWithoutNotify(4);
    EXPECT_FLOAT_EQ(f.slider->Value(), 4);
    EXPECT_EQ(f.values.size(), 1u);
}

TEST(Slider, ADragOverATrackScaledToNothingLeavesTheValue) {
    UiTestScene scene;
    SliderFixture f(scene);
    scene.input.PointerDown({540, 530});
    ASSERT_FLOAT_EQ(f.slider->Value(), 5);
    f.slider->Transform().localScale = {0, 0}; // a closing popup shrinking it away mid-drag
    // At full scale this point would give 9.6. At scale zero no screen point maps back onto the
    // track, so the value from the press has to stay.
    scene.input.PointerMove({1000, 530});
    scene.input.PointerUp({1000, 530});
    EXPECT_FLOAT_EQ(f.slider->Value(), 5);
}
