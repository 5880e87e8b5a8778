/*
 * Checks two pools that park released scene objects under a hidden container and hand them out
 * again. Both leave creation to a listener, which records what is made, released, disposed and
 * rebound. GameObjectPool places an object under the content and activates it when it has been
 * given a content transform; ScrollObjectPool leaves placement and activation to its caller. The
 * tests hold on to the pointer from Get, release it and look at the object's parent and active
 * flag after each step.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "Core/Pooling/GameObjectPool.h"
#include "Core/Pooling/ScrollObjectPool.h"
#include "Platform/Scene/Runtime.h"

using namespace Platform;

// At namespace scope so that its type name reads plainly in the container names.
struct PoolTestCell : Component, IPoolingGameObject {
    // Component and IPoolingGameObject both declare this accessor, so the override joins them by
    // forwarding to the component's own.
    RectTransform& Transform() const override { return Component::Transform(); }
    const LivenessToken& Liveness() const override { return Component::Liveness(); }
};

namespace {

// Can be pooled, but is not a PoolTestCell; used to offer a pool a view of the wrong type.
struct OtherView : Component, IPoolingGameObject {
    RectTransform& Transform() const override { return Component::Transform(); }
    const LivenessToken& Liveness() const override { return Component::Liveness(); }
};

// Creates cells at the scene root, so any other parent seen later was set by a pool or by the
// test. The scene pointer must be set before the first Get, which the fixture's SetUp takes care
// of.
struct CellListener : IReInitPoolListener<PoolTestCell> {
    Scene* scene = nullptr;
    std::vector<PoolTestCell*> created, released, disposed;
    std::vector<std::pair<int, PoolTestCell*>> rebound;

    PoolTestCell* OnCreate() override {
        created.push_back(&scene->CreateObject("Cell").AddComponent<PoolTestCell>());
        return created.back();
    }
    void OnGet(PoolTestCell&) override {}
    void OnRelease(PoolTestCell& c) override { released.push_back(&c); }
    void OnDispose(PoolTestCell& c) override { disposed.push_back(&c); }
    void OnReInitialize(int index, PoolTestCell& c) override { rebound.emplace_back(index, &c); }
};

struct PoolFixture : ::testing::Test {
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    SceneObject& screen = scene.CreateObject("Screen");
    SceneObject& content = screen.CreateChild("Content");
    CellListener listener;
    void SetUp() override { listener.scene = &scene; }
};

} // namespace

using GameObjectPoolTest = PoolFixture;
using ScrollObjectPoolTest = PoolFixture;

TEST_F(GameObjectPoolTest, ParksReleasedObjectsHiddenUnderItsContainerAndHandsThemOutUnderContent) {
    GameObjectPool<PoolTestCell> pool(listener, screen.Transform(), &content.Transform());
    auto* container = screen.Find("PoolTestCell:PoolContainer");
    ASSERT_NE(container, nullptr);
    EXPECT_FALSE(container->activeSelf());

    PoolTestCell* cell = pool.Get();
    pool.Release(*cell);
    EXPECT_EQ(cell->Object().Parent(), container);
    EXPECT_FALSE(cell->Object().activeSelf());

    // The same pointer comes back, which proves reuse of the parked object instead of a second
    // creation.
    EXPECT_EQ(pool.Get(), cell);
    EXPECT_EQ(cell->Object().Parent(), &content);
    EXPECT_TRUE(cell->Object().activeInHierarchy());

    pool.Release(*cell);
    pool.Dispose();
    EXPECT_EQ(listener.disposed, std::vector<PoolTestCell*>{cell});
    // Taken before the frame runs, so that the reference can show afterwards that the parked
    // object has been destroyed.
    ObjectRef<PoolTestCell> parked(cell);
    runtime.Frame(0.016);
    EXPECT_EQ(screen.Find("PoolTestCell:PoolContainer"), nullptr);
    EXPECT_FALSE(parked) << "what was parked goes with the container";
}

// Without a content transform the pool has nowhere to move a recycled object, so Get leaves it
// inactive under the pool container.
TEST_F(GameObjectPoolTest, WithoutContentContainerARecycledObjectStaysHiddenWhereItWasParked) {
    GameObjectPool<PoolTestCell> pool(listener, screen.Transform(), nullptr);
    PoolTestCell* cell = pool.Get();
    pool.Release(*cell);
    EXPECT_EQ(pool.Get(), cell);
    EXPECT_FALSE(cell->Object().activeSelf());
    EXPECT_EQ(cell->Object().Parent(), pool.PoolContainer());
    // The first release is allowed because the cell is out at this point; the second one trips the
    // check. In debug builds the block runs in a child process, so this pool keeps its state.
    EXPECT_DEBUG_DEATH(
        {
            pool.Release(*cell);
            pool.Release(*cell);
        },
        "released twice");
}

TEST_F(ScrollObjectPoolTest, MakesItsOwnHiddenContainerOrHidesTheGivenOne) {
    ScrollObjectPool<PoolTestCell> own(listener, scene);
    ASSERT_NE(scene.Find("ScrollObjectsPool:PoolTestCell"), nullptr);
    EXPECT_FALSE(scene.Find("ScrollObjectsPool:PoolTestCell")->activeSelf());

    ScrollObjectPool<PoolTestCell> given(listener, scene, &content.Transform());
    // A container supplied by the caller is switched off as well, and everything under it is
    // hidden with it.
    EXPECT_FALSE(content.activeSelf());
}

TEST_F(ScrollObjectPoolTest, GetLeavesPlacementToTheScrollAndReleaseParksHidden) {
    ScrollObjectPool<PoolTestCell> pool(listener, scene);
    IPoolingGameObject* view = pool.Get();
    // Stands in for the scroll, which has to place a view itself after Get.
    view->Transform().SetParent(&content.Transform());
    pool.ReInitialize(7, *view);
    ASSERT_EQ(listener.rebound.size(), 1u);
    EXPECT_EQ(listener.rebound[0].first, 7);

    pool.Release(*view);
    EXPECT_EQ(listener.released.size(), 1u);
    EXPECT_EQ(view->Transform().Object().Parent(), pool.PoolContainer());
    EXPECT_FALSE(view->Transform().Object().activeSelf());

    EXPECT_EQ(pool.Get(), view);
    EXPECT_EQ(view->Transform().Object().Parent(), pool.PoolContainer()) << "Get neither moves nor activates";
    EXPECT_FALSE(view->Transform().Object().activeSelf());

    auto& stranger = scene.CreateObject("Other").AddComponent<OtherView>();
    // Release takes the common interface, so a wrong type only shows at run time, as a failed
    // cast.
    EXPECT_THROW(pool.Release(stranger), std::bad_cast);
}

TEST_F(ScrollObjectPoolTest, DisposeSkipsViewsTheSceneHasAlreadyDestroyed) {
    ScrollObjectPool<PoolTestCell> pool(listener, scene);
    IPoolingGameObject* first = pool.Get();
    // Taken before the first view is released; otherwise the pool would hand out the same one
    // again.
    IPoolingGameObject* second = pool.Get();
    pool.Release(*first);
    pool.Release(*second);
    // Destroys the container at once, together with both parked views, leaving the pool with
    // references to dead objects.
    scene.DestroyImmediate(*scene.Find("ScrollObjectsPool:PoolTestCell"));
    pool.Dispose();
    // The listener is not called for dead views, as it would be given references to destroyed
    // objects.
    EXPECT_TRUE(listener.disposed.empty());
    EXPECT_EQ(pool.ParkedCount(), 0u);
    IPoolingGameObject* fresh = pool.Get();
    EXPECT_EQ(fresh, listener.created.back()) << "a dead parked view is never handed out";
    // Two cells from before and one fresh one: the pool can still be used after Dispose and
    // creates when nothing is parked.
    EXPECT_EQ(listener.created.size(), 3u);
}
