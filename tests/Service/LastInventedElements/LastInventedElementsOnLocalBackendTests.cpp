#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Core/UI/Notifications/NewInventedElementNotificationView.h"
#include "Core/UI/Notifications/NotificationService.h"
#include "Modules/StartGame/StartGameUIView.h"
#include "Platform/UI/Text.h"
#include "Service/LastInventedElements/LastInventedElementsService.h"
#include "Service/Settings/SettingsService.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Platform;
using TestSupport::GameHarness;

namespace {

constexpr const char* PlayerId = "feed-player";
constexpr const char* OtherPlayerId = "another-player";

struct Toast {
    double at; // seconds after the feed started
    std::string text;
};

// A signed-in player's game, loaded to "Tap to continue", with the feed not yet started.
class FeedOnLocalBackend : public ::testing::Test {
protected:
    FeedOnLocalBackend() {
        GameHarness::SignInBeforeStart(installation.Path() / "data", PlayerId);
        game = std::make_unique<GameHarness>(
            GameHarness::Options{.withBackend = true, .dataDir = installation.Path() / "data"});
        game->backend->SeedElements(PlayerId, 10);
        auto view = game->Container().Resolve<StartGameUIView>();
        for (int frame = 0; frame < 120 * 60 && view->progressText->text != "Tap to continue"; ++frame)
            game->PlayAsGuest(); // accepts the privacy policy when asked
        EXPECT_EQ(view->progressText->text, "Tap to continue");
        feed = game->Container().Resolve<LastInventedElementsService>();
        notifications = game->Container().Resolve<NotificationService>();
    }

    void Start() {
        init = feed->Init();
        ASSERT_TRUE(game->RunUntil([&] { return init->IsCompleted(); }, 10));
        ASSERT_FALSE(init->IsFaulted());
    }
    // Plays until `until` seconds after the start of the feed, noting every new-element toast shown.
    // The margin keeps the sum of frame times from adding a frame: a wait of exactly 120 s ends on
    // the frame that reaches 120 s, not on one before it.
    void PlayUntil(double until) {
        for (; elapsed < until - 1e-6; elapsed += 1.0 / game->runtime.TargetFrameRate()) {
            auto* view = dynamic_cast<NewInventedElementNotificationView*>(notifications->CurrentView());
            if (view && view != lastView) toasts.push_back({elapsed, view->subTitle->text});
            lastView = view;
            game->Step();
        }
    }
    long Requests() const {
        const auto paths = game->backend->ServedPaths();
        return std::count_if(paths.begin(), paths.end(), [](const std::string& path) {
            return path.find(LastInventedElementsService::Path) != std::string::npos;
        });
    }

    TestSupport::TempDir installation;
    std::unique_ptr<GameHarness> game;
    std::shared_ptr<LastInventedElementsService> feed;
    std::shared_ptr<NotificationService> notifications;
    std::optional<Task<>> init;
    std::vector<Toast> toasts;
    NotificationView* lastView = nullptr;
    double elapsed = 0;
};

} // namespace

TEST_F(FeedOnLocalBackend, AnotherPlayersInventionShowsOnceBetween120And150SecondsAndTheOwnOneNever) {
    ASSERT_TRUE(game->backend->RecordInvention(OtherPlayerId, "steam"));
    ASSERT_TRUE(game->backend->RecordInvention(PlayerId, "mud"));
    Start();

    PlayUntil(120);
    EXPECT_TRUE(toasts.empty()) << "a toast came before the first wait ended";
    PlayUntil(150);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, std::string(NotificationService::NewElementPrefix) + "Steam" +
                                  NotificationService::NewElementSuffix);

    // The next cycles fetch again: the answers still list both inventions, and neither is shown.
    PlayUntil(600);
    EXPECT_GE(Requests(), 3);
    EXPECT_EQ(toasts.size(), 1u) << toasts.back().text;
}

TEST_F(FeedOnLocalBackend, WithTheSettingOffCyclesNeitherFetchNorShowAndTheNextCycleAfterTurningItOnActs) {
    ASSERT_TRUE(game->backend->RecordInvention(OtherPlayerId, "steam"));
    auto settings = game->Container().Resolve<SettingsService>()->GetSettings();
    settings->newInventedNotification = false;
    Start();
    ASSERT_EQ(Requests(), 1); // the first fill comes whatever the setting
    ASSERT_EQ(feed->QueueCount(), 1u);

    PlayUntil(4 * 150);
    EXPECT_EQ(Requests(), 1);
    EXPECT_TRUE(toasts.empty());

    // Cycles come 120 to 149 s apart: the next one after turning the setting on shows the queued
    // entry, and the one after that, finding the queue empty, only fetches.
    settings->newInventedNotification = true;
    const double turnedOn = elapsed;
    while (toasts.empty() && elapsed < turnedOn + 150)
        PlayUntil(elapsed + 1);
    ASSERT_EQ(toasts.size(), 1u); // the queued entry, shown by the next cycle
    EXPECT_EQ(Requests(), 1);
    const double shown = elapsed;
    while (Requests() < 2 && elapsed < shown + 150)
        PlayUntil(elapsed + 1);
    EXPECT_EQ(Requests(), 2);
    EXPECT_EQ(toasts.size(), 1u);
}

TEST_F(FeedOnLocalBackend, AFailedFirstFetchEndsTheFeedForTheRun) {
    TestSupport::LogCapture log;
    game->backend->Stop();
    feed->MinDelayInSeconds = 1;
    feed->MaxDelayInSeconds = 2;
    init = feed->Init();
    ASSERT_TRUE(game->RunUntil([&] { return init->IsCompleted(); }, 10));
    EXPECT_THROW(init->Result(), std::exception);
    const auto failures = [&] { return log.Count("/last_invented_elements failed"); };
    const auto afterInit = failures();

    game->Advance(20); // cycles, had they started, would each have tried a fetch and failed
    EXPECT_EQ(failures(), afterInit);
    EXPECT_FALSE(log.Contains("New-inventions feed"));
}
