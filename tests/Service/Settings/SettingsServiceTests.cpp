/*
 * Checks that settings survive a restart, stay separate for each player, and fall back to defaults
 * when the stored text cannot be parsed. Each test opens a preferences database in its own
 * temporary folder and builds a service for one player id over it. The tests then look at either
 * the record the service hands out or the raw text stored under the player's key. A restart is
 * played by letting one preferences object go and opening a second on the same file.
 */
#include <gtest/gtest.h>

#include "Platform/Storage/PlayerPrefs.h"
#include "Service/Settings/SettingsService.h"
#include "support/FakeUserService.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Platform;

namespace {

struct SettingsStore {
    std::shared_ptr<PlayerPrefs> Open() { return std::make_shared<PlayerPrefs>(dir.Path() / "prefs.sqlite"); }
    std::shared_ptr<TestSupport::FakeUserService> Player(std::string id) {
        auto user = std::make_shared<TestSupport::FakeUserService>();
        user->userId = std::move(id);
        return user;
    }
    // Tests declare the store before the preferences and the service, so those are released before
    // this folder object is destroyed.
    TestSupport::TempDir dir;
};

// Compared as exact text, so the order of the members and the lack of spaces matter as much as the
// values.
constexpr const char* Defaults =
    R"({"showFlask":true,"showWithMask":true,"showSlim":true,"flexRowCount":2,)"
    R"("flexColumnCount":5,"fixedColumnCount":4,"newInventedNotification":true})";

} // namespace

TEST(SettingsService, AFirstRunReadsTheDefaultsAndStoresNothing) {
    SettingsStore store;
    auto prefs = store.Open();
    SettingsService service(store.Player("p1"), prefs);
    const auto& settings = *service.GetSettings();
    EXPECT_EQ(Json::Write(settings), Defaults);
    EXPECT_FALSE(prefs->HasKey("p1/Settings"));
}

TEST(SettingsService, AChangeIsStoredWholeForItsPlayerAndReadAtTheNextRun) {
    SettingsStore store;
    {
        // This scope ends the first service and its preferences, so the 3 read below can only come
        // from the file.
        auto prefs = store.Open();
        SettingsService service(store.Player("p1"), prefs);
        auto settings = service.GetSettings();
        settings->flexRowCount = 3;
        service.SaveSettings(settings);
        // The text searched for is 16 characters long, hence the 16; the other members must come
        // out unchanged.
        EXPECT_EQ(prefs->GetString("p1/Settings"),
                  std::string(Defaults).replace(std::string(Defaults).find("\"flexRowCount\":2"), 16,
                                                "\"flexRowCount\":3"));
    }
    auto prefs = store.Open();
    EXPECT_EQ(SettingsService(store.Player("p1"), prefs).GetSettings()->flexRowCount, 3);
    EXPECT_EQ(SettingsService(store.Player("p2"), prefs).GetSettings()->flexRowCount, 2)
        << "each player has their own";
}

TEST(SettingsService, ReadersShareOneRecord) {
    SettingsStore store;
    SettingsService service(store.Player("p1"), store.Open());
    auto first = service.GetSettings();
    first->newInventedNotification = false;
    EXPECT_FALSE(service.GetSettings()->newInventedNotification) << "visible before it is saved";
}

TEST(SettingsService, AStoredRecordThatIsNotJsonGivesTheDefaultsAndMissingMembersKeepTheirs) {
    struct Case {
        const char* stored;
        int flexColumnCount;
    };
    // Broken text gives 5, the default; a record holding only flexColumnCount gives its own 4,
    // while fixedColumnCount still has its default of 4.
    const Case cases[] = {{"{not json", 5}, {R"({"flexColumnCount":4})", 4}, {"", 5}};
    for (const auto& c : cases) {
        TestSupport::LogCapture log;
        SettingsStore store;
        auto prefs = store.Open();
        prefs->SetString("p1/Settings", c.stored);
        SettingsService service(store.Player("p1"), prefs);
        EXPECT_EQ(service.GetSettings()->flexColumnCount, c.flexColumnCount) << c.stored;
        EXPECT_EQ(service.GetSettings()->fixedColumnCount, 4) << c.stored;
        EXPECT_EQ(prefs->GetString("p1/Settings"), c.stored) << "the stored text is left for the next save";
    }
}
