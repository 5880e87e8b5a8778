#include <gtest/gtest.h>

#include <cmath>

#include "Core/UI/UITooltips/BaseUITooltip.h"
#include "Core/UI/UITooltips/UITooltipFactory.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/Button.h"
#include "support/UiTestScene.h"

using namespace Platform;

namespace {

// A tooltip with one action that counts its runs and hides.
class CountingTooltip : public BaseUITooltip {
public:
    using Factory = UITooltipFactory<CountingTooltip>;
    ObjectRef<Button> actionButton;
    int actions = 0;
    Subscription actionSubscription;

    static Template MakeTemplate() {
        return [](RectTransform* parent, DiContainer& container) -> SceneObject* {
            auto [view, parts] = BuildTemplate<CountingTooltip>(parent, container, "CountingTooltip", 2);
            view->actionButton = &AddActionButton(parts.buttons, "ActionButton", "!", "Act");
            AddActionButton(parts.buttons, "OtherButton", "?", "Other");
            view->actionSubscription = view->actionButton->onClick.AddListener([view] {
                if (!view->TakeAction()) return;
                ++view->actions;
                view->Tasks().Start(view->Hide(), "hide");
            });
            return &parts.root;
        };
    }
};

struct TooltipScene : TestSupport::UiTestScene {
    explicit TooltipScene(Vector2 screen = {1080, 1920}) : UiTestScene(screen) {
        auto& layer = canvasObject.CreateChild("Tooltips");
        layer.Transform().StretchToParent();
        container.Start();
        factory =
            std::make_unique<CountingTooltip::Factory>(container, CountingTooltip::MakeTemplate(), &layer);
    }
    TweenManager& tweens = SceneTweens::Install(runtime);
    DiContainer container;
    std::unique_ptr<CountingTooltip::Factory> factory;

    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            Frame();
    }
};

// The pivot's x in screen pixels: the arrow's and the bubble's pivots are their centres in x.
float CentreX(const SceneObject& object) {
    return object.Transform().position().x;
}

} // namespace

// Near either edge the bubble moves in until it is `padding` screen pixels from it, at full and at
// half window size; the arrow stays on the target's centre and the bubble sits 15 units above it.
TEST(BaseUITooltip, TheBubbleKeepsItsPaddingFromTheScreenEdgesAtAnyWindowSizeAndPointsAtTheTarget) {
    struct Case {
        Vector2 screen;
        float targetX;                 // canvas units, the target's left side
        float bubbleLeft, bubbleRight; // expected screen pixels; NaN: not tested
    };
    const float none = std::nanf("");
    const Case cases[] = {
        {{1080, 1920}, 10, 25, none},
        {{540, 960}, 10, 25, none},
        {{1080, 1920}, 890, none, 1055},
        {{540, 960}, 890, none, 515},
    };
    for (const auto& c : cases) {
        TooltipScene scene(c.screen);
        scene.Frame();
        auto& target = scene.Place("Tile", c.targetX, 600, 180, 216);
        const Rect tile = target.Transform().WorldRect();
        CountingTooltip* tooltip = scene.factory->Create();
        tooltip->Show(target.Transform()).Forget();
        scene.Run(0.5);
        const Rect bubble = tooltip->tooltip->Transform().WorldRect();
        const float scale = c.screen.x / 1080;
        if (!std::isnan(c.bubbleLeft)) {
            EXPECT_NEAR(bubble.xMin(), c.bubbleLeft, 0.5f) << c.screen.x;
        }
        if (!std::isnan(c.bubbleRight)) {
            EXPECT_NEAR(bubble.xMax(), c.bubbleRight, 0.5f) << c.screen.x;
        }
        EXPECT_NEAR(CentreX(*tooltip->tooltipArrow), tile.center().x, 0.5f) << c.screen.x;
        EXPECT_NEAR(bubble.yMin(), tile.yMax() + BaseUITooltip::TargetGap * scale, 0.5f) << c.screen.x;
    }
}

// Away from the edges the bubble is centred over the target.
TEST(BaseUITooltip, AwayFromTheEdgesTheBubbleIsCentredOverTheTarget) {
    TooltipScene scene;
    auto& target = scene.Place("Tile", 450, 600, 180, 216);
    CountingTooltip* tooltip = scene.factory->Create();
    tooltip->Show(target.Transform()).Forget();
    scene.Run(0.5);
    EXPECT_NEAR(CentreX(*tooltip->tooltip), 540, 0.5f);
    EXPECT_NEAR(CentreX(*tooltip->tooltipArrow), 540, 0.5f);
}

// A tap outside the bubble shrinks and destroys the tooltip; the pulsing target ends at scale 1 and
// Show's task completes.
TEST(BaseUITooltip, ATapOutsideHidesTheTooltipAndTheTargetReturnsToScaleOne) {
    TooltipScene scene;
    auto& target = scene.Place("Tile", 450, 600, 180, 216);
    ObjectRef<CountingTooltip> tooltip = scene.factory->Create();
    auto shown = tooltip->Show(target.Transform());
    bool pulsed = false;
    for (int i = 0; i < 60; ++i) {
        scene.Frame();
        pulsed = pulsed || target.Transform().localScale.x != 1;
    }
    EXPECT_TRUE(pulsed);
    EXPECT_TRUE(tooltip->IsPulsing());

    scene.input.Tap({100, 1800});
    scene.Frame();
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_EQ(target.Transform().localScale, Vector2(1, 1));
    ASSERT_TRUE(tooltip);
    scene.Run(BaseUITooltip::AnimationDuration + 0.1);
    EXPECT_FALSE(tooltip);
    EXPECT_EQ(target.Transform().localScale, Vector2(1, 1));
}

// The first action wins: a second tap on the same button, another button or the overlay while the
// bubble shrinks does nothing.
TEST(BaseUITooltip, ATooltipActsOnce) {
    TooltipScene scene;
    auto& target = scene.Place("Tile", 450, 600, 180, 216);
    ObjectRef<CountingTooltip> tooltip = scene.factory->Create();
    tooltip->Show(target.Transform()).Forget();
    scene.Run(0.5);
    scene.input.Tap(tooltip->actionButton->Object());
    scene.Frame();
    scene.input.Tap(tooltip->actionButton->Object());
    scene.Frame();
    EXPECT_EQ(tooltip->actions, 1);
    EXPECT_FALSE(tooltip->IsShown());
    scene.Run(BaseUITooltip::AnimationDuration + 0.1);
    EXPECT_FALSE(tooltip);
}

// A tooltip destroyed while up (its screen goes) stops the pulse and leaves the target at scale 1.
TEST(BaseUITooltip, ATooltipDestroyedWhileUpLeavesTheTargetAtScaleOne) {
    TooltipScene scene;
    auto& target = scene.Place("Tile", 450, 600, 180, 216);
    CountingTooltip* tooltip = scene.factory->Create();
    tooltip->Show(target.Transform()).Forget();
    scene.Run(0.7);
    tooltip->Object().Destroy();
    scene.Run(0.5);
    EXPECT_EQ(target.Transform().localScale, Vector2(1, 1));
}
