/*
 * Checks how category icons are looked up by name, and what becomes of downloads that outlive the
 * service that asked for them. Each test queues a category list on the backend fixture, loads a
 * configuration from it and builds an ElementCategoryService whose pictures come from a transport
 * the test controls. The runtime is stepped by hand, so answers have to be queued, or held, before
 * the step that needs them.
 */
#include <gtest/gtest.h>

#include "Platform/Render/Png.h"
#include "Service/Backend/CommonBackendService.h"
#include "Service/Config/CommonConfigService.h"
#include "Service/ElementCategory/ElementCategoryService.h"
#include "support/BackendClientFixture.h"
#include "support/HeldHttpTransport.h"
#include "support/TempDir.h"

using namespace Platform;

namespace {

// The common configuration loaded from the answer queued on the backend.
std::shared_ptr<CommonConfigService> LoadConfig(TestSupport::BackendClientFixture& backend,
                                                const TestSupport::TempDir& dir) {
    auto prefs = std::make_shared<PlayerPrefs>(dir.Path() / "prefs.sqlite");
    auto config = std::make_shared<CommonConfigService>(
        std::make_shared<CommonBackendService>(backend.MakeAuthorizeHttpService()), prefs);
    auto init = config->Init();
    backend.runtime.RunUntil([&] { return init.IsCompleted(); });
    init.Result();
    return config;
}

} // namespace

TEST(ElementCategoryService, ACategoryIconIsFoundByItsNameInAnyLetterCase) {
    TestSupport::TempDir dir;
    TestSupport::BackendClientFixture backend;
    backend.userService->userId = "player-4";
    // Four by four pixels at four bytes each make the 64 bytes.
    const auto png = EncodePng({4, 4, std::vector<std::uint8_t>(64, 120)});
    backend.transport->Queue({TestSupport::Answer(200, R"({"categories": [
        {"category": "Fire", "category_image": "https://pictures.test/fire.png"},
        {"category": "Été", "category_image": "https://pictures.test/ete.png"},
        {"category": "Broken", "category_image": "https://pictures.test/broken.png"}]})")});
    auto config = LoadConfig(backend, dir);
    // The configuration keeps its categories sorted: Broken, Fire, Été.
    backend.transport->Queue({TestSupport::Answer(404),
                              TestSupport::Answer(200, std::string(png.begin(), png.end())),
                              TestSupport::Answer(200, std::string(png.begin(), png.end()))});

    // Downloads take the queued answers in the sorted order, so the 404 falls to Broken and the
    // two pictures to Fire and Été.
    ElementCategoryService categories(config, dir.Path(), {backend.transport});
    auto load = categories.Init();
    backend.runtime.RunUntil([&] { return load.IsCompleted(); });
    backend.runtime.Advance(0.1);

    const auto fire = categories.GetCategoryIcon("Fire");
    // Were this the placeholder, the comparisons below would hold for names that are not found at
    // all.
    ASSERT_NE(fire, categories.GetDefaultIcon());
    for (const char* name : {"fire", "FIRE", "fIrE"})
        EXPECT_EQ(categories.GetCategoryIcon(name), fire) << name;
    // The accented letters take two bytes each in UTF-8, so folding only ASCII letters would miss
    // this name.
    const auto summer = categories.GetCategoryIcon("été");
    EXPECT_NE(summer, categories.GetDefaultIcon());
    // Both downloads carry the same bytes, so the icons differ as objects and not by their
    // picture.
    EXPECT_NE(summer, fire);
    EXPECT_EQ(categories.GetCategoryIcon("ÉTÉ"), summer);
    // A failed download and a name that is no category both give the placeholder.
    EXPECT_EQ(categories.GetCategoryIcon("broken"), categories.GetDefaultIcon());
    EXPECT_EQ(categories.GetCategoryIcon("water"), categories.GetDefaultIcon());
}

TEST(ElementCategoryService, IconDownloadsAnsweredAfterTheServiceEndedTouchNothingOfIt) {
    TestSupport::TempDir dir;
    TestSupport::BackendClientFixture backend;
    backend.userService->userId = "player-4";
    backend.transport->Queue({TestSupport::Answer(200, R"({"categories": [
        {"category": "Fire", "category_image": "https://pictures.test/fire.png"},
        {"category": "Water", "category_image": "https://pictures.test/water.png"}]})")});
    auto config = LoadConfig(backend, dir);

    // A transport of its own keeps the pictures waiting while the configuration is still answered
    // from the backend's queue.
    auto pictures = std::make_shared<TestSupport::HeldHttpTransport>();
    auto categories =
        std::make_unique<ElementCategoryService>(config, dir.Path(), IconService::Services{pictures});
    auto load = categories->Init();
    backend.runtime.Advance(0.1);
    // At least one request must be open here, or the reset below would leave nothing to outlive
    // the service.
    ASSERT_FALSE(pictures->held.empty());
    categories.reset();

    // The downloads end after their service: each resumes only to unwind (the sanitizer build sees
    // any touch of the freed service).
    const auto png = EncodePng({4, 4, std::vector<std::uint8_t>(64, 120)});
    for (std::size_t i = 0; i < pictures->held.size(); ++i)
        pictures->Answer(i, TestSupport::Answer(200, std::string(png.begin(), png.end())));
    backend.runtime.Advance(0.1);
    // The test still holds the load task, which has to complete even though its service is gone.
    EXPECT_TRUE(load.IsCompleted());
}
