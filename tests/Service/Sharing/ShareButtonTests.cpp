/*
 * Drives a share button from tap to share request: objects are switched to their capture state,
 * the card's rectangle is captured, the objects are switched back and the picture's path goes to
 * the share plugin. The fixture builds a small screen with a real button and input, and by default
 * a real screenshot manager writing to a temporary folder. A held manager replaces it where a test
 * must look at the state in the middle of a capture. Failures are forced in the renderer or in the
 * plugin.
 */
#include <gtest/gtest.h>

#include "Core/Views/RootCanvas.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/Png.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/Share/SharePlugin.h"
#include "Platform/Storage/Files.h"
#include "Platform/Tasks/Tasks.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputDriver.h"
#include "Platform/UI/UIContext.h"
#include "Service/Sharing/ScreenshotManager.h"
#include "Service/Sharing/ShareButton.h"
#include "Service/Sharing/SharingService.h"
#include "support/DrawRecorder.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Platform;

namespace {

// A screenshot service whose capture ends when the test says.
class HeldScreenshotManager : public IScreenshotManager {
public:
    Task<std::string> CaptureAndSaveScreenshot(std::string fileName, Rect) override {
        // Counted at the call, before any waiting, so a tap that gets through shows up even while
        // the capture is still held.
        ++captures;
        return Wait(done, fileName);
    }
    // Static and taking its arguments by value, so the suspended coroutine keeps its own copies
    // and does not depend on the manager or on the caller's strings.
    static Task<std::string> Wait(std::shared_ptr<CompletionSource<>> done, std::string fileName) {
        co_await *done;
        co_return "/data/" + fileName + ".png";
    }
    // One source serves each capture of this object; once it is completed, later captures no
    // longer wait.
    std::shared_ptr<CompletionSource<>> done = std::make_shared<CompletionSource<>>();
    int captures = 0;
};

struct Fixture {
    explicit Fixture(IRenderer& renderer, std::shared_ptr<IScreenshotManager> screenshots = nullptr)
        : runtime({1080, 1920}, &renderer), ui(UIContext::Install(runtime)), input(runtime, ui.Input()) {
        rootCanvas =
            InstantiateTemplate<RootCanvas>(RootCanvas::MakeTemplate(runtime.GetScene()), nullptr, container);
        if (!screenshots) {
            auto* manager = &runtime.GetScene()
                                 .CreateObject("ScreenshotManager")
                                 .AddComponent<ScreenshotManager>(dir.Path());
            // The component is owned by its scene object, so this pointer is built from an empty
            // owner: it points at the manager but never deletes it. An ordinary shared_ptr would
            // destroy it a second time.
            screenshots = std::shared_ptr<IScreenshotManager>(std::shared_ptr<IScreenshotManager>(), manager);
        }
        auto& screen = rootCanvas->ContentParent()->Object();
        card = &screen.CreateChild("Card");
        // The first test expects a picture of the same 400 by 300 size, so changing this size
        // means changing that test too.
        card->Transform().sizeDelta = {400, 300};
        hidden = &card->CreateChild("ShareButtonArt");
        shown = &card->CreateChild("Watermark");
        // The two objects start in opposite states, so one share must flip both of them and flip
        // both back.
        shown->SetActive(false);
        auto& buttonObject = screen.CreateChild("ShareButton");
        buttonObject.Transform().anchoredPosition = {0, -600};
        buttonObject.Transform().sizeDelta = {200, 100};
        buttonObject.AddComponent<Image>();
        share = &buttonObject.AddComponent<ShareButton>();
        share->button = &buttonObject.AddComponent<Button>();
        share->shareImagePath = "share";
        share->hideOnShare = {hidden};
        share->showOnShare = {shown};
        share->targetRect = card;
        share->Construct(screenshots, std::make_shared<SharingService>(plugin),
                         rootCanvas->ScreenSpaceBounds());
    }
    void Tap() { input.Tap(share->button->Object()); }
    bool AsBefore() const { return hidden->activeSelf() && !shown->activeSelf(); }

    TestSupport::TempDir dir;
    // Members are built in this order: the UI is installed into the runtime, and the input driver
    // needs both, so these three lines cannot be swapped.
    Runtime runtime;
    UIContext& ui;
    InputDriver input;
    DiContainer container;
    std::shared_ptr<SharePlugin> plugin = std::make_shared<SharePlugin>();
    RootCanvas* rootCanvas = nullptr;
    SceneObject* card = nullptr;
    SceneObject* hidden = nullptr;
    SceneObject* shown = nullptr;
    ShareButton* share = nullptr;
};

} // namespace

TEST(ShareButton, ATapCapturesTheRectangleAndSharesItWithTheScreensText) {
    NullRenderer renderer;
    Fixture f(renderer);
    f.share->GetShareText = [] { return std::string("I found Steam!"); };
    f.Tap();
    // The test advances no frame itself, so the capture and the share must both be finished by the
    // time Tap returns.
    ASSERT_EQ(f.plugin->Requests().size(), 1u);
    EXPECT_EQ(f.plugin->Requests()[0].text, "I found Steam!");
    const auto path = std::filesystem::path(f.plugin->Requests()[0].imagePath);
    EXPECT_EQ(path, f.dir.Path() / "share.png");
    const auto bytes = Files::ReadAllBytes(path);
    ASSERT_TRUE(bytes);
    const auto image = DecodePng(*bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 400) << "the card's rectangle in screen pixels";
    EXPECT_EQ(image->height, 300);
    EXPECT_TRUE(f.AsBefore());
}

TEST(ShareButton, TheObjectsAreInTheirCaptureStateOnlyWhileItRunsAndASecondTapIsIgnored) {
    NullRenderer renderer;
    auto screenshots = std::make_shared<HeldScreenshotManager>();
    Fixture f(renderer, screenshots);
    f.Tap();
    EXPECT_TRUE(f.share->IsSharing());
    EXPECT_FALSE(f.hidden->activeSelf());
    EXPECT_TRUE(f.shown->activeSelf());
    // The first capture is still held here, so this tap must neither start another capture nor
    // disturb the first; the count stays at 1.
    f.Tap();
    EXPECT_EQ(screenshots->captures, 1);
    // Completing the source ends the held capture; the frame that follows gives the waiting share
    // its chance to go on.
    screenshots->done->TrySetResult();
    f.runtime.Advance(1.0 / 60);
    ASSERT_EQ(f.plugin->Requests().size(), 1u);
    EXPECT_FALSE(f.plugin->Requests()[0].text) << "no text without GetShareText";
    EXPECT_TRUE(f.AsBefore());
    EXPECT_FALSE(f.share->IsSharing());
}

TEST(ShareButton, AFailedCaptureOrShareReachesTheCallerSharesNothingOldAndRestoresTheObjects) {
    {
        TestSupport::DrawRecorder renderer; // reads no pixels
        Fixture f(renderer);
        // An old picture lies at the very path the capture would write, so sharing that path after
        // a failure would send the wrong image.
        ASSERT_TRUE(Files::WriteAllText(f.dir.Path() / "share.png", "an older picture"));
        // Share is called directly to get hold of the task and its exception, which a tap would
        // only log. What it returns is tested before it is dereferenced.
        auto share = f.share->Share();
        ASSERT_TRUE(share);
        f.runtime.Advance(1.0 / 60);
        ASSERT_TRUE(share->IsCompleted());
        EXPECT_THROW(share->Result(), std::runtime_error);
        EXPECT_TRUE(f.plugin->Requests().empty());
        EXPECT_TRUE(f.AsBefore());
    }
    {
        NullRenderer renderer;
        Fixture f(renderer);
        // Here the capture works and the later step fails, so the objects must be restored on that
        // path too.
        f.plugin->failWith = "no share sheet";
        TestSupport::LogCapture log;
        f.Tap();
        EXPECT_TRUE(f.AsBefore());
        EXPECT_TRUE(log.Contains("no share sheet")) << "the tap's failure is logged";
        EXPECT_FALSE(f.share->IsSharing());
    }
}
