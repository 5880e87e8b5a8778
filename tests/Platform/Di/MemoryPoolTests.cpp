/*
 * Checks a pool that parks scene components, switched off, under a group object of its own and
 * hands them out again. Fixture supplies the scene, the container and a template that counts the
 * pages it builds, while the pages report being enabled and disabled to one shared Trace.
 * Comparing these counters around Spawn and Despawn tells a reused page from a new one. The last
 * test gets its pool from the container instead of constructing it.
 */
#include <gtest/gtest.h>

#include "Platform/Di/MemoryPool.h"
#include "support/LogCapture.h"

using namespace Platform;

namespace {

struct Trace {
    int enabled = 0;
    int disabled = 0;
};

struct PageView : Component {
    explicit PageView(std::shared_ptr<Trace> trace) : trace(std::move(trace)) {}
    std::shared_ptr<Trace> trace;
    void OnEnable() override { ++trace->enabled; }
    void OnDisable() override { ++trace->disabled; }
};

struct Fixture {
    Scene scene;
    DiContainer container;
    std::shared_ptr<Trace> trace = std::make_shared<Trace>();
    int made = 0;
    // Captures this, so the Fixture must stay where it is for as long as a pool can still build
    // pages.
    Template pageTemplate = [this](RectTransform* parent, DiContainer& c) -> SceneObject* {
        ++made;
        SceneObject& page = scene.CreateObject("FixedGroupPageView", parent);
        page.AddComponent<PageView>(c.Resolve<Trace>());
        return &page;
    };
    // The pages resolve this same instance, which lets a test read their counts without reaching
    // into them.
    Fixture() { container.Bind<Trace>().FromInstance(trace); }
};

} // namespace

TEST(MemoryPool, PreFillsParksAndReusesInstances) {
    Fixture f;
    SceneObject& content = f.scene.CreateObject("Content");
    MemoryPool<PageView> pool(f.scene, "FixedGroupPageViews",
                              MemoryPool<PageView>::FromTemplate(f.pageTemplate, f.container), 2);

    SceneObject* group = f.scene.Find("FixedGroupPageViews");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(pool.Group(), group);
    EXPECT_EQ(f.made, 2);
    ASSERT_EQ(group->Children().size(), 2u);
    for (const auto& parked : group->Children())
        EXPECT_FALSE(parked->activeSelf());
    EXPECT_EQ(pool.NumInactive(), 2);

    PageView* a = pool.Spawn(&content.Transform());
    PageView* b = pool.Spawn(&content.Transform());
    PageView* c = pool.Spawn(&content.Transform());
    EXPECT_EQ(f.made, 3) << "the two parked instances first, then a new one";
    for (PageView* view : {a, b, c}) {
        EXPECT_TRUE(view->Object().activeInHierarchy());
        EXPECT_EQ(view->Object().Parent(), &content);
    }
    EXPECT_EQ(pool.NumActive(), 3);

    *f.trace = {};
    // With the trace zeroed just before, the three spawns above do not count: this gives one
    // disable, and the next spawn one enable.
    pool.Despawn(b);
    EXPECT_FALSE(b->Object().activeSelf());
    EXPECT_EQ(b->Object().Parent(), group);
    EXPECT_EQ(f.trace->disabled, 1);
    EXPECT_EQ(pool.Spawn(nullptr), b) << "the last parked instance comes back first";
    EXPECT_EQ(f.trace->enabled, 1);
    EXPECT_EQ(b->Object().Parent(), group) << "no parent given: stays where it was parked";
    EXPECT_EQ(f.made, 3);

    // An instance destroyed while out leaves the pool.
    a->Object().Destroy();
    f.scene.FlushDestroyed();
    EXPECT_EQ(pool.NumTotal(), 2);
}

TEST(MemoryPool, RefusesToDespawnWhatIsParkedOrForeign) {
    // This style runs the dying statement in a freshly started copy of the test program, which
    // repeats the test up to that point.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Fixture f;
    MemoryPool<PageView> pool(f.scene, "Pool",
                              MemoryPool<PageView>::FromTemplate(f.pageTemplate, f.container), 1);
    PageView* item = pool.Spawn(nullptr);
    pool.Despawn(item);
    PageView& foreign = f.scene.CreateObject("Foreign").AddComponent<PageView>(f.trace);

    // With NDEBUG the refusal is logged and the run goes on; otherwise the process dies, but only
    // the child one, so the checks after the loop hold in both builds.
    for (PageView* refused : {item, &foreign}) {
#ifdef NDEBUG
        TestSupport::LogCapture log;
        pool.Despawn(refused);
        EXPECT_TRUE(log.Contains("refused to despawn"));
#else
        EXPECT_DEATH(pool.Despawn(refused), "refused despawn");
#endif
    }
    // Had item been parked twice, the count would be 2 and both spawns below could return the same
    // page.
    EXPECT_EQ(pool.NumInactive(), 1);
    EXPECT_EQ(pool.Spawn(nullptr), item);
    EXPECT_NE(pool.Spawn(nullptr), item) << "parked once, handed out once";
}

TEST(MemoryPool, BoundInTheContainerIsMadeOnRequestAsOneSharedPool) {
    Fixture f;
    BindMemoryPool<PageView>(f.container, f.scene, "FixedGroupPageViews", f.pageTemplate, 2);
    EXPECT_THROW(BindMemoryPool<PageView>(f.container, f.scene, "Other", Template{}, 1, "other"), DiError);
    f.container.Start();
    // Even the two pre-filled pages wait for the first Resolve.
    EXPECT_EQ(f.made, 0);

    const auto pool = f.container.Resolve<MemoryPool<PageView>>();
    EXPECT_EQ(pool, f.container.Resolve<MemoryPool<PageView>>());
    EXPECT_EQ(f.made, 2);
    EXPECT_EQ(pool->NumInactive(), 2);
    EXPECT_EQ(f.scene.Find("FixedGroupPageViews"), pool->Group());
}
