/*
 * Tests the shortcuts that fade, colour and fill UI components, stepping a real runtime frame by
 * frame. The fixture puts a canvas group and an image on one object, so the tests can also show
 * that tweens belong to the component and not to the object.
 */
#include <gtest/gtest.h>

#include "Platform/Scene/Runtime.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/Tween/UITweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"

using namespace Platform;

namespace {

class UITweensTest : public ::testing::Test {
protected:
    // Frames of 1/16 s keep every value exact.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(0.0625);
    }

    Runtime runtime;
    TweenManager& tweens = SceneTweens::Install(runtime);
    SceneObject& object = runtime.GetScene().CreateObject("Panel");
    CanvasGroup& group = object.AddComponent<CanvasGroup>();
    Image& image = object.AddComponent<Image>();
};

} // namespace

TEST_F(UITweensTest, ShortcutsDriveTheirFieldsInFrameTime) {
    image.color = Color{1, 1, 1, 1};
    image.fillAmount = 0;
    UITweens::Fade(tweens, group, 0, 0.5f).SetEase(Ease::Linear);
    UITweens::ColorTo(tweens, image, Color{0, 0.5f, 1, 0.5f}, 0.5f).SetEase(Ease::Linear);
    UITweens::FillAmount(tweens, image, 1, 0.25f).SetEase(Ease::Linear);
    // 0.125 s is a quarter of the fade and colour tweens but half of the fill. Green goes from 1
    // towards 0.5, so it stands at 1 - 0.5 / 4 = 0.875.
    Frames(2);
    EXPECT_EQ(group.alpha, 0.75f);
    EXPECT_EQ(image.color, (Color{0.75f, 0.875f, 1, 0.875f}));
    EXPECT_EQ(image.fillAmount, 0.5f);
    Frames(6);
    EXPECT_EQ(group.alpha, 0);
    EXPECT_EQ(image.color, (Color{0, 0.5f, 1, 0.5f}));
    EXPECT_EQ(image.fillAmount, 1);

    // Fading a graphic leaves its colour alone.
    UITweens::Fade(tweens, image, 1, 0.25f).SetEase(Ease::Linear);
    Frames(4);
    EXPECT_EQ(image.color, (Color{0, 0.5f, 1, 1}));
}

TEST_F(UITweensTest, KilledByComponentAndWithItsDestruction) {
    UITweens::Fade(tweens, group, 0, 1);
    UITweens::Fade(tweens, image, 0, 1);
    // Only the group's tween counts, although the image on the same object has one running.
    EXPECT_EQ(UITweens::Kill(tweens, &group, true), 1);
    EXPECT_EQ(group.alpha, 0) << "completed when killed with completion";
    Frames(1);
    const float alpha = image.color.a;
    // Shows the image's fade survived the kill above and has begun.
    EXPECT_LT(alpha, 1);
    object.Destroy();
    Frames(20); // the tween dies with the image and touches nothing
    EXPECT_EQ(UITweens::Kill(tweens, &image), 0);
}
