#include <gtest/gtest.h>

#include "Platform/Scene/Runtime.h"
#include "Platform/Tasks/Tasks.h"

using namespace Platform;

namespace {

// Its log must outlive the runtime: the runtime's end still runs OnDisable and OnDestroy.
struct Recorder : Component {
    std::vector<std::string>* log;
    std::string tag;
    Recorder(std::vector<std::string>& l, std::string t) : log(&l), tag(std::move(t)) {}
    void Awake() override { log->push_back(tag + ".Awake"); }
    void OnEnable() override { log->push_back(tag + ".OnEnable"); }
    void Start() override { log->push_back(tag + ".Start"); }
    void Update(float) override { log->push_back(tag + ".Update"); }
    void OnDisable() override { log->push_back(tag + ".OnDisable"); }
    void OnDestroy() override { log->push_back(tag + ".OnDestroy"); }
};

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};
struct Greeter : Component, IGreeter {
    std::string Greet() const override { return "hi"; }
};

std::vector<std::string> Take(std::vector<std::string>& log) {
    return std::exchange(log, {});
}

using Lines = std::vector<std::string>;

} // namespace

TEST(SceneObject, LifecycleHooksRunInOrder) {
    Lines log;
    Runtime runtime;
    auto& object = runtime.GetScene().CreateObject("A");
    object.AddComponent<Recorder>(log, "a");
    EXPECT_EQ(Take(log), (Lines{"a.Awake", "a.OnEnable"}));
    runtime.Frame(0.016);
    EXPECT_EQ(Take(log), (Lines{"a.Start", "a.Update"}));
    runtime.Frame(0.016);
    EXPECT_EQ(Take(log), (Lines{"a.Update"}));
    object.SetActive(false);
    runtime.Frame(0.016);
    EXPECT_EQ(Take(log), (Lines{"a.OnDisable"}));
    object.SetActive(true);
    EXPECT_EQ(Take(log), (Lines{"a.OnEnable"}));
    ObjectRef<SceneObject> ref(&object);
    object.Destroy();
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    runtime.Frame(0.016);
    EXPECT_EQ(Take(log), (Lines{"a.Update", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(SceneObject, InactiveParentDefersAwakeAndActivationFollowsParents) {
    Lines log;
    Runtime runtime;
    auto& parent = runtime.GetScene().CreateObject("P");
    parent.SetActive(false);
    auto& child = parent.CreateChild("C");
    auto& hiddenChild = parent.CreateChild("H");
    hiddenChild.SetActive(false);
    child.AddComponent<Recorder>(log, "c");
    hiddenChild.AddComponent<Recorder>(log, "h");
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    runtime.Frame(0.016);
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    EXPECT_EQ(Take(log), (Lines{"c.Awake", "c.OnEnable"}));
    EXPECT_FALSE(hiddenChild.activeInHierarchy());
    child.GetComponent<Recorder>()->SetEnabled(false);
    EXPECT_EQ(Take(log), (Lines{"c.OnDisable"}));
    runtime.Frame(0.016);
    EXPECT_TRUE(log.empty()) << "a disabled component gets no Start or Update";
}

TEST(SceneObject, DestroyEndsChildrenAndTheirReferences) {
    Lines log;
    Runtime runtime;
    auto& root = runtime.GetScene().CreateObject("Root");
    auto& child = root.CreateChild("Child");
    auto& grandchild = child.CreateChild("Grandchild");
    auto& recorder = grandchild.AddComponent<Recorder>(log, "g");
    ObjectRef<SceneObject> childRef(&child), grandRef(&grandchild);
    ObjectRef<Recorder> componentRef(&recorder);
    EXPECT_EQ(runtime.GetScene().Find("Root/Child/Grandchild"), &grandchild);
    EXPECT_EQ(root.Find("Child/Missing"), nullptr);
    child.Destroy();
    child.Destroy();
    runtime.Frame(0.016);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(root.Children().size(), 0u);
    EXPECT_EQ(Take(log),
              (Lines{"g.Awake", "g.OnEnable", "g.Start", "g.Update", "g.OnDisable", "g.OnDestroy"}));
}

TEST(SceneObject, GetComponentFindsInterfacesAndChildren) {
    Runtime runtime;
    auto& root = runtime.GetScene().CreateObject("Root");
    auto& child = root.CreateChild("Child");
    child.AddComponent<Greeter>();
    EXPECT_EQ(root.GetComponent<IGreeter>(), nullptr);
    ASSERT_NE(root.GetComponentInChildren<IGreeter>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<IGreeter>()->Greet(), "hi");
    child.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<IGreeter>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<IGreeter>(true), nullptr);
    EXPECT_NE(child.GetComponentInParent<Greeter>(), nullptr);
}

TEST(SceneObject, SiblingOrderAndReparenting) {
    Lines log;
    Runtime runtime;
    auto& scene = runtime.GetScene();
    auto& a = scene.CreateObject("A");
    auto& b = scene.CreateObject("B");
    auto& x = a.CreateChild("x");
    auto& y = a.CreateChild("y");
    auto& z = a.CreateChild("z");
    z.Transform().SetAsFirstSibling();
    EXPECT_EQ(z.Transform().GetSiblingIndex(), 0);
    EXPECT_EQ(x.Transform().GetSiblingIndex(), 1);
    y.Transform().SetSiblingIndex(0);
    EXPECT_EQ(a.Transform().GetChild(0), &y.Transform());
    b.SetActive(false);
    x.AddComponent<Recorder>(log, "x");
    Take(log);
    x.Transform().SetParent(&b.Transform());
    EXPECT_EQ(x.Parent(), &b);
    EXPECT_EQ(Take(log), (Lines{"x.OnDisable"}));
    a.Transform().SetParent(&y.Transform()); // a cycle is refused
    EXPECT_EQ(a.Parent(), nullptr);
}

TEST(RectTransform, WorldCornersFollowAnchorsPivotScaleAndRotation) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, size, scale;
        float rotation;
        Vector2 bottomLeft, topRight;
    };
    // Parent: 200 x 100 at the screen's bottom-left corner.
    const std::vector<Case> cases = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {20, 10},
         {1, 1},
         0,
         {90, 45},
         {110, 55}},
        {"offset pivot", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {20, 10}, {1, 1}, 0, {5, 5}, {25, 15}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {1, 1}, 0, {10, 10}, {190, 90}},
        {"scaled",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {20, 10},
         {2, 2},
         0,
         {80, 40},
         {120, 60}},
        {"rotated 180",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {20, 10},
         {1, 1},
         180,
         {110, 55},
         {90, 45}},
    };
    for (const auto& c : cases) {
        Runtime runtime;
        auto& parent = runtime.GetScene().CreateObject("Parent");
        auto& pt = parent.Transform();
        pt.anchorMin = pt.anchorMax = pt.pivot = {0, 0};
        pt.sizeDelta = {200, 100};
        auto& t = parent.CreateChild("Child").Transform();
        t.anchorMin = c.anchorMin;
        t.anchorMax = c.anchorMax;
        t.pivot = c.pivot;
        t.anchoredPosition = c.position;
        t.sizeDelta = c.size;
        t.localScale = c.scale;
        t.localRotation = c.rotation;
        Vector2 corners[4];
        t.GetWorldCorners(corners);
        EXPECT_NEAR(corners[0].x, c.bottomLeft.x, 1e-3) << c.name;
        EXPECT_NEAR(corners[0].y, c.bottomLeft.y, 1e-3) << c.name;
        EXPECT_NEAR(corners[2].x, c.topRight.x, 1e-3) << c.name;
        EXPECT_NEAR(corners[2].y, c.topRight.y, 1e-3) << c.name;
        if (c.rotation == 0) {
            EXPECT_NEAR(corners[1].x, c.bottomLeft.x, 1e-3) << c.name << ": top-left above bottom-left";
            EXPECT_NEAR(corners[1].y, c.topRight.y, 1e-3) << c.name;
            EXPECT_TRUE(t.ContainsWorldPoint(t.WorldRect().center())) << c.name;
        }
    }
}

// Moving an object under another parent while keeping its world placement: the same corners on
// screen, whatever the two parents' placement, scale and turn, and the anchors are kept.
TEST(RectTransform, ReparentingKeepingWorldPlacementKeepsTheCornersOnScreen) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax;
        Vector2 targetScale;
        float targetRotation;
    };
    const std::vector<Case> cases = {
        {"point anchors", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, 0},
        {"stretched", {0, 0}, {1, 1}, {1, 1}, 0},
        {"into a scaled parent", {0, 1}, {0, 1}, {2, 0.5f}, 0},
        {"into a turned parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, 90},
    };
    for (const auto& c : cases) {
        Runtime runtime;
        auto& from = runtime.GetScene().CreateObject("From");
        auto& ft = from.Transform();
        ft.anchorMin = ft.anchorMax = ft.pivot = {0, 0};
        ft.anchoredPosition = {30, 40};
        ft.sizeDelta = {200, 100};
        ft.localScale = {1.5f, 1.5f};
        auto& to = runtime.GetScene().CreateObject("To");
        auto& tt = to.Transform();
        tt.anchorMin = tt.anchorMax = tt.pivot = {0, 0};
        tt.anchoredPosition = {400, 300};
        tt.sizeDelta = {50, 80};
        tt.localScale = c.targetScale;
        tt.localRotation = c.targetRotation;
        auto& t = from.CreateChild("Child").Transform();
        t.anchorMin = c.anchorMin;
        t.anchorMax = c.anchorMax;
        t.anchoredPosition = {12, -8};
        t.sizeDelta = {-20, 30};
        Vector2 before[4], after[4];
        t.GetWorldCorners(before);
        t.SetParent(&tt, true);
        ASSERT_EQ(t.Parent(), &tt) << c.name;
        t.GetWorldCorners(after);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(after[i].x, before[i].x, 1e-2) << c.name << " corner " << i;
            EXPECT_NEAR(after[i].y, before[i].y, 1e-2) << c.name << " corner " << i;
        }
        EXPECT_EQ(t.anchorMin, c.anchorMin) << c.name;
        t.SetParent(&ft, true);
        t.GetWorldCorners(after);
        EXPECT_NEAR(after[2].x, before[2].x, 1e-2) << c.name << ": and back";
        EXPECT_NEAR(t.localScale.x, 1, 1e-4) << c.name << ": and back";
    }
}

TEST(RectTransform, RootFillsTheScreenWhenStretched) {
    Runtime runtime({540, 960});
    auto& t = runtime.GetScene().CreateObject("Canvas").Transform();
    t.StretchToParent();
    EXPECT_EQ(t.WorldRect(), (Rect{0, 0, 540, 960}));
    t.SetPosition({10, 10});
    EXPECT_NEAR(t.position().x, 10, 1e-4);
}

TEST(Runtime, PhasesRunInOrderEachFrame) {
    Lines log;
    Runtime runtime;
    runtime.GetScene().CreateObject("A").AddComponent<Recorder>(log, "a");
    Take(log);
    for (auto phase : {FramePhase::EndOfFrame, FramePhase::Input, FramePhase::Tweens, FramePhase::Http,
                       FramePhase::Destroy, FramePhase::Tasks})
        runtime.AddPhaseHandler(
            phase, [&log, phase](float) { log.push_back("phase" + std::to_string(int(phase))); });
    auto waiter = [](Lines& l) -> Task<> {
        co_await NextFrame();
        l.push_back("task");
        co_await WaitForEndOfFrame();
        l.push_back("end of frame");
    }(log);
    runtime.Frame(0.016);
    EXPECT_EQ(Take(log), (Lines{"phase0", "a.Start", "a.Update", "phase2", "task", "phase3", "phase4",
                                "phase5", "end of frame", "phase7"}));
}

TEST(Runtime, AdvanceStepsWholeFramesOfFrameTime) {
    Runtime runtime;
    bool done = false;
    auto task = [](bool& d) -> Task<> {
        co_await Delay(1.0);
        d = true;
    }(done);
    runtime.Advance(59.0 / 60);
    EXPECT_FALSE(done);
    EXPECT_EQ(runtime.FrameCount(), 59u);
    runtime.Advance(1.0 / 60);
    EXPECT_TRUE(done);
    EXPECT_NEAR(runtime.GetClock().Now(), 1.0, 1e-9);
    EXPECT_TRUE(runtime.RunUntil([&] { return runtime.FrameCount() == 70; }));
    EXPECT_FALSE(runtime.RunUntil([] { return false; }, 0.1));
}

TEST(Runtime, LongFramesAreClamped) {
    Runtime runtime;
    runtime.Frame(5.0);
    EXPECT_NEAR(runtime.Tasks().FrameTime(), Runtime::MaxFrameTime, 1e-9);
}

TEST(Runtime, ApplicationEventsReachSubscribersUntilTheyLeave) {
    Runtime runtime;
    std::vector<ApplicationEvent> seen;
    auto subscription = runtime.Application().Subscribe([&](ApplicationEvent e) { seen.push_back(e); });
    runtime.Raise(ApplicationEvent::Pause);
    runtime.Raise(ApplicationEvent::Resume);
    subscription.Unsubscribe();
    runtime.Raise(ApplicationEvent::Quit);
    EXPECT_EQ(seen, (std::vector<ApplicationEvent>{ApplicationEvent::Pause, ApplicationEvent::Resume}));
}

TEST(Runtime, ComponentsReachTheRuntimesServices) {
    struct Counter {
        int value = 0;
    };
    Runtime runtime;
    runtime.SetService(std::make_shared<Counter>());
    auto& object = runtime.GetScene().CreateObject("A");
    ASSERT_EQ(object.GetScene().GetRuntime(), &runtime);
    object.GetScene().GetRuntime()->GetService<Counter>()->value = 3;
    EXPECT_EQ(runtime.GetService<Counter>()->value, 3);
    EXPECT_EQ(runtime.GetService<std::string>(), nullptr);
}

namespace {
// A recorder whose hooks can act on the scene once they have logged.
struct Hooked : Recorder {
    using Recorder::Recorder;
    std::function<void()> onEnable, onDestroy;
    void OnEnable() override {
        Recorder::OnEnable();
        if (auto hook = std::exchange(onEnable, {})) hook();
    }
    void OnDestroy() override {
        Recorder::OnDestroy();
        if (auto hook = std::exchange(onDestroy, {})) hook();
    }
};
} // namespace

TEST(SceneObject, HooksThatDestroyAtOnceEndTheirNeighboursCleanly) {
    // Activation: the first component's OnEnable ends its object; the rest of it is never woken.
    {
        Runtime runtime;
        Scene& scene = runtime.GetScene();
        Lines log;
        auto& object = scene.CreateObject("P");
        object.SetActive(false);
        auto& first = object.AddComponent<Hooked>(log, "a");
        object.AddComponent<Recorder>(log, "b");
        object.CreateChild("C").AddComponent<Recorder>(log, "c");
        first.onEnable = [&] { scene.DestroyImmediate(object); };
        object.SetActive(true);
        EXPECT_EQ(Take(log), (Lines{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
        EXPECT_TRUE(scene.Roots().empty());
    }
    // Destruction: a child's OnDestroy ends its parent at once; no hook runs twice.
    {
        Runtime runtime;
        Scene& scene = runtime.GetScene();
        Lines log;
        auto& root = scene.CreateObject("R");
        root.AddComponent<Recorder>(log, "r");
        auto& child = root.CreateChild("C");
        child.AddComponent<Hooked>(log, "x").onDestroy = [&] { scene.DestroyImmediate(root); };
        Take(log);
        scene.DestroyImmediate(child);
        EXPECT_EQ(Take(log), (Lines{"x.OnDisable", "x.OnDestroy", "r.OnDisable", "r.OnDestroy"}));
        EXPECT_TRUE(scene.Roots().empty());
    }
}
