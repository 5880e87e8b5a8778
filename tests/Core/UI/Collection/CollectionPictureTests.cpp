// The collection drawn offscreen by the whole program against the local backend, at half and at full
// reference size, compared with tests/data/collection_*.png. Regenerate with
//   GAME_UPDATE_REFERENCE_IMAGES=1 build/game_tests --gtest_filter='*CollectionPicture*'
// and look at the pictures before committing them.
#include <gtest/gtest.h>

#include "Core/UI/Collection/CollectionPopup.h"
#include "Modules/ClassicMode/ClassicModeUIView.h"
#include "Modules/ClassicMode/MainScreenFixture.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "support/GameHarness.h"
#include "support/ReferencePicture.h"
#include "support/TempDir.h"

using namespace Platform;

namespace {

constexpr int Tolerance = 24;

struct Size {
    int width;
    int height;
};

class CollectionPicture : public ::testing::TestWithParam<Size> {};

std::string Suffix(const Size& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

} // namespace

TEST_P(CollectionPicture, TheCollectionMatchesItsReference) {
    const Size size = GetParam();
    auto renderer = SdlRenderer::Offscreen(size.width, size.height);
    ASSERT_NE(renderer, nullptr);
    TestSupport::TempDir folder;
    TestSupport::GameHarness::SignInBeforeStart(folder.Path() / "data", "picture-player");
    TestSupport::GameHarness game({.withBackend = true,
                                   .dataDir = folder.Path() / "data",
                                   .renderer = renderer.get(),
                                   .screen = {float(size.width), float(size.height)}});
    game.backend->GiveElements("picture-player", {"steam", "storm", "metal", "ice cream", "robot", "life"});
    game.backend->RecordInvention("picture-player", "storm");
    game.backend->ModifyPlayer("picture-player", [](nlohmann::ordered_json& p) {
        p["user_stats"]["number_of_merges"] = 12;
        p["user_stats"]["number_of_elements"] = 10;
        p["user_stats"]["invented_elements"] = 1;
    });
    // Loading draws nothing (software drawing of every frame is slow); the collection draws.
    game.runtime.SetRenderer(&game.renderer);
    ASSERT_TRUE(TestSupport::LoadAsGuest(game));
    game.runtime.SetRenderer(renderer.get());
    game.runtime.SetTargetFrameRate(10); // fewer frames to draw; tweens and waits run on frame time
    ClassicModeUIView* view = TestSupport::EnterMainScreen(game);
    ASSERT_NE(view, nullptr);
    game.Tap(view->collectionButton->Object());
    ASSERT_TRUE(game.RunUntil([&] {
        auto* popup = game.Find<CollectionPopup>("RootCanvas/Popups/CollectionPopup");
        return popup && popup->IsSetUp() && popup->canvasGroup->alpha >= 1;
    }));
    game.Advance(2); // the icons arrive and fade in

    const auto picture = renderer->Capture({0, 0, size.width, size.height});
    ASSERT_TRUE(picture);
    TestSupport::ExpectMatchesReference(*picture, "collection_" + Suffix(size), Tolerance, size.width);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CollectionPicture, ::testing::Values(Size{540, 960}, Size{1080, 1920}),
                         [](const auto& info) { return Suffix(info.param); });
