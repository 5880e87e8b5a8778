/*
 * Drives a view's show and hide on a simulated clock and checks the alpha, the active flag and the
 * returned task at chosen moments. Show activates the object first and then fades, while Hide
 * fades first and deactivates last, so the object stays active during both fades. A view without a
 * canvas group gets a faulted task, whose exception comes out of Result.
 */
#include <gtest/gtest.h>

#include "Core/Views/UIView.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/CanvasGroup.h"

using namespace Platform;

namespace {

struct ViewFixture {
    explicit ViewFixture(bool active, float alpha, bool withGroup = true) {
        // Tweens are installed before a test can start a fade on this runtime.
        SceneTweens::Install(runtime);
        object.SetActive(active);
        if (withGroup) group = &object.AddComponent<CanvasGroup>();
        if (group) group->alpha = alpha;
        view = &object.AddComponent<UIView>();
    }
    // The runtime must stay declared before the object: members are initialised in this order, and
    // the object is created in the runtime's scene.
    Runtime runtime;
    SceneObject& object = runtime.GetScene().CreateObject("Screen");
    CanvasGroup* group = nullptr;
    UIView* view = nullptr;
};

} // namespace

TEST(UIView, ShowActivatesThenFadesInOverAQuarterSecond) {
    struct Case {
        bool active;
        float alpha;
    };
    // The second case starts fully shown, so its alpha stays at 1, yet the task still takes the
    // whole fade to complete.
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.alpha);
        ViewFixture f(c.active, c.alpha);
        auto show = f.view->Show();
        EXPECT_TRUE(f.object.activeSelf());
        EXPECT_FLOAT_EQ(f.group->alpha, c.alpha);

        f.runtime.Advance(0.1);
        // Out-quad at 0.4 of the time: 0.64 of the way.
        EXPECT_NEAR(f.group->alpha, c.alpha + (1 - c.alpha) * 0.64f, 0.01f);
        f.runtime.Advance(0.1);
        EXPECT_FALSE(show.IsCompleted());

        f.runtime.Advance(0.1);
        ASSERT_TRUE(show.IsCompleted());
        EXPECT_NO_THROW(show.Result());
        EXPECT_FLOAT_EQ(f.group->alpha, 1);
    }
}

TEST(UIView, HideFadesOutThenDeactivatesEvenFromZero) {
    for (const float alpha : {1.f, 0.f}) {
        SCOPED_TRACE(alpha);
        ViewFixture f(true, alpha);
        auto hide = f.view->Hide();
        // At 0.2 s the fade is still running, even from alpha 0 where nothing visible changes; 0.3
        // s is past its end.
        f.runtime.Advance(0.2);
        EXPECT_TRUE(f.object.activeSelf());
        f.runtime.Advance(0.1);
        ASSERT_TRUE(hide.IsCompleted());
        EXPECT_NO_THROW(hide.Result());
        EXPECT_FALSE(f.object.activeSelf());
        EXPECT_FLOAT_EQ(f.group->alpha, 0);
    }
}

TEST(UIView, AHiddenViewShowsAgain) {
    ViewFixture f(true, 1);
    auto hide = f.view->Hide();
    f.runtime.Advance(0.3);
    auto show = f.view->Show();
    f.runtime.Advance(0.3);
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_TRUE(f.object.activeSelf());
    EXPECT_FLOAT_EQ(f.group->alpha, 1);
}

TEST(UIView, WithoutACanvasGroupShowAndHideFailAfterShowActivates) {
    ViewFixture f(false, 0, /*withGroup=*/false);
    auto show = f.view->Show();
    EXPECT_TRUE(f.object.activeSelf());
    ASSERT_TRUE(show.IsFaulted());
    EXPECT_THROW(show.Result(), std::runtime_error);

    // The object is active after the failed Show, and the failed Hide must leave it so.
    auto hide = f.view->Hide();
    ASSERT_TRUE(hide.IsFaulted());
    EXPECT_THROW(hide.Result(), std::runtime_error);
    EXPECT_TRUE(f.object.activeSelf());
}

TEST(UIView, DisposeDestroysTheObjectAndItsChildren) {
    ViewFixture f(true, 1);
    const ObjectRef<SceneObject> child(&f.object.CreateChild("Child"));
    const ObjectRef<SceneObject> object(&f.object);
    f.view->Dispose();
    // The references are read only after a frame has run, which gives the destruction time to take
    // effect.
    f.runtime.Frame(1.0 / 60);
    EXPECT_FALSE(object);
    EXPECT_FALSE(child);
}
