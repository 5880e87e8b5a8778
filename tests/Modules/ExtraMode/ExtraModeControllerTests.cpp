/*
 * Runs the extra mode's controller on a real view in a small popup scene, with a recording root
 * controller in place of the one that would switch screens. Two taps on the close button must
 * complete the run and leave a single request for ClassicMode. Stopping and disposing the
 * controller then has to remove the view from the scene.
 */
#include <gtest/gtest.h>

#include "Modules/ExtraMode/ExtraModeController.h"
#include "Modules/ExtraMode/ExtraModeUIView.h"
#include "Platform/Di/Template.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/UI/Button.h"
#include "Service/Cache/CacheCollectionService.h"
#include "support/PopupTestScene.h"
#include "support/TempDir.h"

using namespace Platform;

namespace {

// It only notes each request and opens nothing, so the view stays up and the second tap still has
// a button to reach.
struct RecordingRoot : IRootController {
    void RunController(ControllerMap controllerMap, std::any) override { requests.push_back(controllerMap); }
    std::vector<ControllerMap> requests;
};

} // namespace

TEST(ExtraModeController, PressingCloseTwiceRequestsTheMainScreenOnce) {
    TestSupport::PopupTestScene scene;
    TestSupport::TempDir dir;
    auto prefs = std::make_shared<PlayerPrefs>(dir.Path() / "prefs.sqlite");
    // One stored achievement, written before the controller runs, makes the size of 1 below a sign
    // that the cache was read.
    prefs->SetString("achievements", R"([{"identifier":"first"}])");
    auto cache = std::make_shared<CacheCollectionService<AchievementDto>>(prefs, "achievements");
    auto root = std::make_shared<RecordingRoot>();
    auto* view = InstantiateTemplate<ExtraModeUIView>(ExtraModeUIView::MakeTemplate(),
                                                      scene.rootCanvas->ContentParent(), scene.container);
    ExtraModeController controller(root, view, cache);
    auto run = controller.Run({});
    scene.Advance(0.5);
    EXPECT_EQ(cache->GetAllData().size(), 1u) << "the cached achievements were read";
    // No scene time is advanced between the taps, so the second arrives before the closing has had
    // time to play out.
    scene.input.Tap(view->closeButton->Object());
    scene.input.Tap(view->closeButton->Object());
    scene.Advance(0.1);
    ASSERT_TRUE(run.IsCompleted());
    run.Result();
    // The whole list is compared, so a repeated request would fail as surely as a wrong one.
    EXPECT_EQ(root->requests, std::vector<ControllerMap>{ControllerMap::ClassicMode});
    // Stop gets half a second of scene time before Dispose, and one more frame passes before the
    // view is looked for.
    controller.Stop().Forget();
    scene.Advance(0.5);
    controller.Dispose();
    scene.Frame();
    EXPECT_EQ(scene.Find("RootCanvas/Content/ExtraModeUIView"), nullptr);
}
