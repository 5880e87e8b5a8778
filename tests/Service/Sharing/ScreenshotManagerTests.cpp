/*
 * Checks how a screen rectangle becomes pixels and how a capture becomes a PNG file in the data
 * folder. A capture is only requested by the call; the runtime must then draw a frame before the
 * task completes with the file's path. The tests therefore call, advance one frame and read the
 * task or the file. Swapping the renderer for one that reads no pixels gives the failure path.
 */
#include <gtest/gtest.h>

#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/Png.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/Storage/Files.h"
#include "Service/Sharing/ScreenshotManager.h"
#include "support/DrawRecorder.h"
#include "support/TempDir.h"

using namespace Platform;

namespace {

// The manager belongs to a scene object, so the raw pointer is good only while the runtime lives.
struct Fixture {
    explicit Fixture(IRenderer* renderer) : runtime({400, 300}, renderer) {
        manager =
            &runtime.GetScene().CreateObject("ScreenshotManager").AddComponent<ScreenshotManager>(dir.Path());
    }
    TestSupport::TempDir dir;
    Runtime runtime;
    ScreenshotManager* manager = nullptr;
};

// Gives nullopt both when the file cannot be read and when its bytes do not decode as a PNG.
std::optional<ImageData> ReadPng(const std::filesystem::path& path) {
    const auto bytes = Files::ReadAllBytes(path);
    if (!bytes) return std::nullopt;
    return DecodePng(*bytes);
}

} // namespace

TEST(ScreenshotManager, ZeroOrNegativeSizesStandForTheScreenSizeFromTheRectanglesCorner) {
    // Fractions are cut off, not rounded: 10.7 becomes 10 and 100.9 becomes 100. A size of 0 or -3
    // is replaced by the full 400 or 300 while the corner stays, so the second rectangle runs from
    // 10 to 410, past the screen's edge.
    struct Case {
        Rect rect;
        RectInt expected;
    } cases[] = {
        {{10.7f, 20.2f, 100.9f, 50.5f}, {10, 20, 100, 50}},
        {{10, 20, 0, 50}, {10, 20, 400, 50}},
        {{10, 20, 100, -3}, {10, 20, 100, 300}},
        {{0, 0, 0, 0}, {0, 0, 400, 300}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenshotManager::PixelRect(c.rect, 400, 300), c.expected);
}

TEST(ScreenshotManager, SavesTheFrameDrawnAfterTheRequestAndOverwritesTheFile) {
    NullRenderer renderer(400, 300);
    Fixture f(&renderer);
    f.runtime.ClearColor = Color{1, 0, 0, 1};
    // A red frame comes first, so a capture that took the previous picture would show no blue in
    // its first pixel.
    f.runtime.Advance(1.0 / 60);

    f.runtime.ClearColor = Color{0, 0, 1, 1};
    auto first = f.manager->CaptureAndSaveScreenshot("share", {0, 0, 40, 30});
    EXPECT_FALSE(first.IsCompleted());
    f.runtime.Advance(1.0 / 60);
    ASSERT_TRUE(first.IsCompleted());
    const std::string path = first.Result();
    EXPECT_EQ(std::filesystem::path(path), f.dir.Path() / "share.png");
    auto image = ReadPng(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 40);
    EXPECT_EQ(image->height, 30);
    EXPECT_EQ(image->rgba[2], 255); // blue: the frame drawn after the request

    auto second = f.manager->CaptureAndSaveScreenshot("share", {0, 0, 0, 0});
    f.runtime.Advance(1.0 / 60);
    EXPECT_EQ(second.Result(), path);
    image = ReadPng(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 400);
    EXPECT_EQ(image->height, 300);
}

TEST(ScreenshotManager, AFailedCaptureReachesTheCallerAndLeavesTheOldPictureAlone) {
    TestSupport::DrawRecorder renderer(400, 300); // reads no pixels
    Fixture f(&renderer);
    ASSERT_TRUE(Files::WriteAllText(f.dir.Path() / "share.png", "old"));
    auto capture = f.manager->CaptureAndSaveScreenshot("share", {0, 0, 40, 30});
    f.runtime.Advance(1.0 / 60);
    ASSERT_TRUE(capture.IsCompleted());
    // The call itself returned normally; the error is held in the task and thrown when its result
    // is read.
    EXPECT_THROW(capture.Result(), std::runtime_error);
    EXPECT_EQ(Files::ReadAllText(f.dir.Path() / "share.png"), "old");
}

TEST(ScreenshotManager, RefusesNamesThatLeaveTheDataFolder) {
    NullRenderer renderer(400, 300);
    Fixture f(&renderer);
    // No frame is advanced here, so the name has to be refused before anything is drawn.
    EXPECT_THROW(f.manager->CaptureAndSaveScreenshot("../outside", {}).Forget(), std::invalid_argument);
}
