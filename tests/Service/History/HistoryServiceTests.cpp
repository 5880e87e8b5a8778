#include <gtest/gtest.h>

#include "Platform/Json/Json.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/History/HistoryService.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Platform;

namespace {

struct Fixture {
    TestSupport::TempDir dir;
    std::shared_ptr<PlayerPrefs> prefs = std::make_shared<PlayerPrefs>(dir.Path() / "prefs.sqlite");
    std::string player = "player-1";
    HistoryService history{prefs, [this] { return player; }};

    void Add(int n) {
        auto element = std::make_shared<Element>();
        element->Name = "e" + std::to_string(n);
        history.AddHistoryRow({element, element}, "r" + std::to_string(n), PreparationStatus::Successful);
    }
    std::vector<HistoryRow> Stored() {
        return Json::Read<std::vector<HistoryRow>>(prefs->GetString(HistoryService::KeyFor(player))).Get();
    }
};

} // namespace

// The 101st row drops the oldest; the stored list follows every change, oldest first.
TEST(HistoryService, KeepsTheNewestHundredRowsAndWritesEveryChange) {
    Fixture f;
    f.history.Init().Result();
    for (int i = 0; i < 101; ++i)
        f.Add(i);
    const auto stored = f.Stored();
    ASSERT_EQ(stored.size(), 100u);
    EXPECT_EQ(stored.front().Result, "r1");
    EXPECT_EQ(stored.back().Result, "r100");
    EXPECT_EQ(stored.back().Text, "r100");
    EXPECT_EQ(stored.back().Elements, (std::vector<std::string>{"e100", "e100"}));
    EXPECT_EQ(f.history.GetElementsCount({}), 100);
}

// A stored history of 150 rows is cut to the newest 100 at start and written back.
TEST(HistoryService, AStoredHistoryOfMoreThanAHundredIsCutAtStart) {
    Fixture f;
    std::vector<HistoryRow> rows(150);
    for (int i = 0; i < 150; ++i)
        rows[static_cast<std::size_t>(i)].Result = std::to_string(i);
    f.prefs->SetString(HistoryService::HistoryRowsKey, Json::Write(rows));
    f.history.Init().Result();
    const auto stored = f.Stored();
    ASSERT_EQ(stored.size(), 100u);
    EXPECT_EQ(stored.front().Result, "50");
    EXPECT_EQ(f.history.GetElements(0, 0, {}).at(0).Result, "149");
}

// Rows come newest first, in inclusive windows, filtered when asked.
TEST(HistoryService, ServesRowsNewestFirst) {
    Fixture f;
    f.history.Init().Result();
    for (int i = 0; i < 25; ++i)
        f.Add(i);
    const auto first = f.history.GetElements(0, 9, {});
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(first.front().Result, "r24");
    EXPECT_EQ(first.back().Result, "r15");
    EXPECT_EQ(f.history.GetElements(20, 30, {}).size(), 5u);
    const auto even = [](const HistoryRow& row) { return std::stoi(row.Result.substr(1)) % 2 == 0; };
    EXPECT_EQ(f.history.GetElementsCount(even), 13);
    EXPECT_EQ(f.history.GetElements(0, 1, even).at(1).Result, "r22");
}

// A stored value that is no list of rows is logged; the history starts empty and the next row
// replaces it.
TEST(HistoryService, AnUnreadableStoredHistoryStartsEmpty) {
    Fixture f;
    TestSupport::LogCapture log;
    f.prefs->SetString(HistoryService::HistoryRowsKey, "{not json");
    f.history.Init().Result();
    EXPECT_EQ(f.history.GetElementsCount({}), 0);
    EXPECT_TRUE(log.Contains("combination history could not be read"));
    f.Add(1);
    EXPECT_EQ(f.Stored().size(), 1u);
}

// Each player keeps their own rows; the device-wide list of earlier versions goes to the first player
// signed in, once.
TEST(HistoryService, EachPlayerKeepsTheirOwnRowsAndTheDeviceListGoesToTheFirstOnce) {
    Fixture f;
    std::vector<HistoryRow> rows(2);
    rows[0].Result = "old steam";
    rows[1].Result = "old mud";
    f.prefs->SetString(HistoryService::HistoryRowsKey, Json::Write(rows));
    f.history.Init().Result();
    EXPECT_EQ(f.history.GetElementsCount({}), 2);
    EXPECT_FALSE(f.prefs->HasKey(HistoryService::HistoryRowsKey));

    f.player = "player-2";
    EXPECT_EQ(f.history.GetElementsCount({}), 0);
    f.Add(7);
    EXPECT_EQ(f.Stored().size(), 1u);

    f.player = "player-1";
    ASSERT_EQ(f.history.GetElementsCount({}), 2);
    EXPECT_EQ(f.history.GetElements(0, 0, {}).at(0).Result, "old mud");
    HistoryService again{f.prefs, [] { return std::string("player-2"); }};
    again.Init().Result();
    EXPECT_EQ(again.GetElements(0, 0, {}).at(0).Result, "r7");
}
