/*
 * Checks which object a pointer reaches and what becomes of the press. A tap goes to the topmost
 * graphic that does not let it through, and a click needs press and release on the same button. A
 * press that moves far enough passes to a drag handler further up the hierarchy. The recorders
 * collect clicks and drag events, and the last two tests destroy an object from inside its own
 * click.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputSystem.h"
#include "support/UiTestScene.h"

using namespace Platform;
using TestSupport::UiTestScene;

namespace {

// Records the drag events it gets, like a scroll view would.
struct DragRecorder : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string> log;
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData&) override { log.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

// Counts clicks of the buttons it watches. The listeners capture this and the subscriptions are
// kept here, so a counter must stay in place; declared after the scene, it is destroyed before it.
struct ClickCounter {
    std::vector<Platform::Subscription> subscriptions;
    int clicks = 0;
    void Watch(Button& button) {
        subscriptions.push_back(button.onClick.AddListener([this] { ++clicks; }));
    }
};

// Maps a miss to "none", so that one string column in the case table covers hits and misses.
std::string NameOf(const SceneObject* object) {
    return object ? object->name() : "none";
}

} // namespace

TEST(InputSystem, HitTestingFindsTheTopmostTargetThatIsNotBlocked) {
    struct Case {
        const char* name;
        // An empty function means the scene is used as built. The callbacks reach the canvas group
        // through the parent of front, which is the Group object.
        std::function<void(UiTestScene&, SceneObject& back, SceneObject& front)> setup;
        Vector2 point;
        // The name found by the raycast is kept apart from the button that gets the click, because
        // a non-interactable group still stops the pointer while its button stays silent.
        const char* hit;
        const char* clicked;
    };
    // Back covers (0,0)-(400,400); Front, drawn after it, covers (100,100)-(500,500).
    const std::vector<Case> cases = {
        {"overlap: the last drawn wins", {}, {200, 200}, "Front", "Front"},
        {"outside the front only the back", {}, {50, 50}, "Back", "Back"},
        {"outside both", {}, {700, 700}, "none", "none"},
        {"raycast target off",
         [](UiTestScene&, SceneObject&, SceneObject& front) {
             front.GetComponent<Image>()->raycastTarget = false;
         },
         {200, 200},
         "Back",
         "Back"},
        {"image disabled",
         [](UiTestScene&, SceneObject&, SceneObject& front) {
             front.GetComponent<Image>()->SetEnabled(false);
         },
         {200, 200},
         "Back",
         "Back"},
        {"inactive object",
         [](UiTestScene&, SceneObject&, SceneObject& front) { front.SetActive(false); },
         {200, 200},
         "Back",
         "Back"},
        {"non-blocking group above the front",
         [](UiTestScene&, SceneObject&, SceneObject& front) {
             front.Parent()->template GetComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         {200, 200},
         "Back",
         "Back"},
        {"transparent but blocking group",
         [](UiTestScene&, SceneObject&, SceneObject& front) {
             // Alpha 0 hides the front but must not open a hole to the back, since blocking
             // depends on another flag.
             front.Parent()->template GetComponent<CanvasGroup>()->alpha = 0;
         },
         {200, 200},
         "Front",
         "Front"},
        {"non-interactable group blocks but disables the button",
         [](UiTestScene&, SceneObject&, SceneObject& front) {
             front.Parent()->template GetComponent<CanvasGroup>()->interactable = false;
         },
         {200, 200},
         "Front",
         "none"},
        {"a nested group ignoring its parents blocks again",
         [](UiTestScene&, SceneObject&, SceneObject& front) {
             front.Parent()->template GetComponent<CanvasGroup>()->blocksRaycasts = false;
             // The group on the front itself no longer inherits the parent's setting, so its own
             // default of blocking applies.
             auto& own = front.AddComponent<CanvasGroup>();
             own.ignoreParentGroups = true;
         },
         {200, 200},
         "Front",
         "Front"},
        {"front scaled to nothing",
         [](UiTestScene&, SceneObject&, SceneObject& front) {
             // The rectangle keeps its 400 x 400 size but covers no area on the screen, so the
             // pointer passes through to the back.
             front.Transform().localScale = {0, 0};
         },
         {200, 200},
         "Back",
         "Back"},
        {"reordered siblings",
         [](UiTestScene&, SceneObject&, SceneObject& front) {
             // Moves the whole Group before Back, so Back is drawn last and wins the overlap.
             front.Parent()->Transform().SetAsFirstSibling();
         },
         {200, 200},
         "Back",
         "Back"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestScene scene;
        auto& group = scene.Place("Group", 0, 0, 1080, 1920);
        group.AddComponent<CanvasGroup>();
        auto& back = scene.Place("Back", 0, 0, 400, 400);
        // Back is created after Group and would be drawn over it. Moving it first gives the
        // starting order the table assumes, with Front on top.
        back.Transform().SetAsFirstSibling();
        auto& front = scene.Place("Front", 100, 100, 400, 400, &group);
        ClickCounter backClicks, frontClicks;
        for (auto* o : {&back, &front})
            o->AddComponent<Image>();
        backClicks.Watch(back.AddComponent<Button>());
        frontClicks.Watch(front.AddComponent<Button>());
        if (c.setup) c.setup(scene, back, front);

        EXPECT_EQ(NameOf(scene.ui.Input().Raycast(c.point)), c.hit);
        scene.input.Tap(c.point);
        const std::string clicked = frontClicks.clicks ? "Front" : backClicks.clicks ? "Back" : "none";
        EXPECT_EQ(clicked, c.clicked);
        // The name above reports Front even if both buttons were clicked, so the sum is checked to
        // rule out a double click.
        EXPECT_LE(backClicks.clicks + frontClicks.clicks, 1);
    }
}

TEST(InputSystem, AMoveBeyondTheThresholdHandsTheButtonsPressToTheDragHandlerAbove) {
    struct Case {
        Vector2 screen;
        float move; // screen pixels
        bool drags;
    };
    // The threshold is 10 reference pixels: 10 on the reference screen, 12.5 on a taller one matched by
    // height.
    const std::vector<Case> cases = {{{1080, 1920}, 5, false},
                                     {{1080, 1920}, 40, true},
                                     {{1080, 2400}, 11, false},
                                     {{1080, 2400}, 14, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.y << " high, moved " << c.move);
        UiTestScene scene(c.screen);
        scene.scaler.matchWidthOrHeight = 1;
        auto& scroll = scene.Place("Scroll", 0, 0, 1080, 1000);
        scroll.AddComponent<Image>();
        auto& drags = scroll.AddComponent<DragRecorder>();
        auto& item = scene.Place("Item", 100, 100, 300, 300, &scroll);
        item.AddComponent<Image>();
        auto& button = item.AddComponent<Button>();
        ClickCounter clicks;
        clicks.Watch(button);

        const Vector2 start = InputDriver::CenterOf(item);
        scene.input.PointerDown(start);
        EXPECT_TRUE(button.IsPressed());
        // One move past the threshold delivers both the begin and the first drag event, which is
        // why the log holds exactly three entries after the release.
        scene.input.PointerMove(start + Vector2{0, c.move});
        EXPECT_EQ(button.IsPressed(), !c.drags) << "the button lets go of a press that became a drag";
        scene.input.PointerUp(start + Vector2{0, c.move});

        EXPECT_EQ(clicks.clicks, c.drags ? 0 : 1);
        EXPECT_EQ(drags.log,
                  c.drags ? (std::vector<std::string>{"begin", "drag", "end"}) : std::vector<std::string>{});
    }
}

TEST(InputSystem, ReleasingAwayFromThePressedButtonDoesNotClick) {
    UiTestScene scene;
    auto& a = scene.Place("A", 0, 0, 200, 200);
    auto& b = scene.Place("B", 300, 0, 200, 200);
    ClickCounter aClicks, bClicks;
    for (auto* o : {&a, &b})
        o->AddComponent<Image>();
    aClicks.Watch(a.AddComponent<Button>());
    bClicks.Watch(b.AddComponent<Button>());
    scene.input.PointerDown({100, 100});
    // The release lands on B, which never saw the press, so neither button clicks. The tap on B
    // afterwards shows that the abandoned press leaves nothing behind.
    scene.input.PointerUp({400, 100});
    EXPECT_EQ(aClicks.clicks + bClicks.clicks, 0);
    scene.input.Tap(b);
    EXPECT_EQ(bClicks.clicks, 1);
}

TEST(InputSystem, ObjectDestroyedByItsOwnClickEndsThePressQuietly) {
    UiTestScene scene;
    auto& popup = scene.Place("Popup", 0, 0, 200, 200);
    popup.AddComponent<Image>();
    auto& button = popup.AddComponent<Button>();
    // The plain reference must not be used once the click has destroyed the popup. The ObjectRef
    // turns false instead, and the second tap goes by coordinates.
    ObjectRef<SceneObject> ref(&popup);
    auto subscription = button.onClick.AddListener([&] { popup.Destroy(); });
    scene.input.Tap(popup);
    EXPECT_FALSE(ref);
    scene.input.Tap({100, 100});
    EXPECT_EQ(scene.ui.Input().Raycast({100, 100}), nullptr);
}

TEST(InputSystem, ATapQueuedInTheSameFrameMissesAnObjectItsFirstTapDestroyed) {
    UiTestScene scene;
    auto& popup = scene.Place("Popup", 0, 0, 200, 200);
    popup.AddComponent<Image>();
    int clicks = 0;
    auto subscription = popup.AddComponent<Button>().onClick.AddListener([&] {
        ++clicks;
        popup.Destroy();
    });
    // Events are queued directly, so both taps wait for the same Frame(). The second press has to
    // be hit-tested after the first click has run; resolving all targets up front would click the
    // destroyed popup again.
    auto& input = scene.ui.Input();
    for (int i = 0; i < 2; ++i) {
        input.Enqueue(InputEvent::Down({100, 100}));
        input.Enqueue(InputEvent::Up({100, 100}));
    }
    scene.Frame();
    EXPECT_EQ(clicks, 1);
}
