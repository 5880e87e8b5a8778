#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        found.push_back(entry.path().filename());
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<fs::path> CorruptCopies(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& name : FilesIn(folder))
        if (name.string().starts_with(std::string(PlayerPrefs::FileName) + ".corrupt-"))
            found.push_back(name);
    return found;
}

} // namespace

TEST(PlayerPrefs, TypedValuesDefaultsAndDeletion) {
    TestSupport::TempDir temp;
    PlayerPrefs prefs(DataFolder(temp.Path()));
    EXPECT_EQ(prefs.GetInt("Missing", 7), 7);
    EXPECT_EQ(prefs.GetString("Missing", "none"), "none");

    prefs.SetInt("DiscoveredElements", 225067);
    prefs.SetFloat("Volume", 0.7f);
    prefs.SetString("TutorialShowed", "true");
    // Reads see writes at once, before any Save.
    EXPECT_EQ(prefs.GetInt("DiscoveredElements"), 225067);
    EXPECT_FLOAT_EQ(prefs.GetFloat("Volume"), 0.7f);
    EXPECT_EQ(prefs.GetString("TutorialShowed"), "true");

    // Another type than the one stored gives the default.
    EXPECT_EQ(prefs.GetInt("TutorialShowed", -1), -1);
    EXPECT_EQ(prefs.GetFloat("DiscoveredElements", -1), -1);
    EXPECT_EQ(prefs.GetString("Volume", "d"), "d");

    prefs.SetString("DiscoveredElements", "replaced");
    EXPECT_EQ(prefs.GetInt("DiscoveredElements", -1), -1);
    EXPECT_EQ(prefs.GetString("DiscoveredElements"), "replaced");

    prefs.DeleteKey("Volume");
    EXPECT_FALSE(prefs.HasKey("Volume"));
    EXPECT_TRUE(prefs.HasKey("TutorialShowed"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("TutorialShowed"));
}

TEST(PlayerPrefs, TenThousandKeysSurviveCloseAndReopen) {
    TestSupport::TempDir temp;
    const fs::path file = temp / "prefs.sqlite";
    {
        PlayerPrefs prefs(file);
        ASSERT_TRUE(prefs.IsPersistent());
        for (int i = 0; i < 10000; ++i) {
            const std::string key = "key_" + std::to_string(i);
            switch (i % 3) {
            case 0:
                prefs.SetInt(key, i);
                break;
            case 1:
                prefs.SetFloat(key, i + 0.5f);
                break;
            default:
                prefs.SetString(key, "value " + std::to_string(i));
                break;
            }
        }
        EXPECT_TRUE(prefs.Save());
        prefs.SetInt("after save", 1); // committed by the destructor, as on quit
    }
    PlayerPrefs reopened(file);
    int found = 0;
    for (int i = 0; i < 10000; ++i) {
        const std::string key = "key_" + std::to_string(i);
        switch (i % 3) {
        case 0:
            found += reopened.GetInt(key, -1) == i;
            break;
        case 1:
            found += reopened.GetFloat(key, -1) == i + 0.5f;
            break;
        default:
            found += reopened.GetString(key) == "value " + std::to_string(i);
            break;
        }
    }
    EXPECT_EQ(found, 10000);
    EXPECT_EQ(reopened.GetInt("after save"), 1);
}

TEST(PlayerPrefs, AnyTextRoundTripsAsKeyAndValue) {
    TestSupport::TempDir temp;
    const fs::path file = temp / "prefs.sqlite";
    const std::vector<std::string> texts = {
        "user-42/Settings",
        "it's \"quoted\"",
        "'); DROP TABLE prefs; --",
        "key = ?1 OR 1=1",
        "FirebaseStorageCaches_Icons_a/b c.png",
        "Wasser \xc3\xa4\xc3\xb6 \xe6\xb0\xb4 \xf0\x9f\x92\xa7",
        std::string("embedded\0nul", 12),
        "",
    };
    {
        PlayerPrefs prefs(file);
        for (const auto& text : texts)
            prefs.SetString(text, "value of " + text);
        prefs.SetFloat("nan", std::nanf(""));
    }
    PlayerPrefs reopened(file);
    for (const auto& text : texts)
        EXPECT_EQ(reopened.GetString(text, "missing"), "value of " + text) << text;
    EXPECT_TRUE(std::isnan(reopened.GetFloat("nan", 0)));
}

TEST(PlayerPrefs, OnlySavedStateReachesTheFile) {
    TestSupport::TempDir temp;
    const fs::path file = temp / "prefs.sqlite";
    PlayerPrefs prefs(file);
    prefs.SetInt("saved", 1);
    prefs.SetInt("deleted later", 2);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("unsaved", 3);
    prefs.DeleteKey("deleted later");
    {
        // Another reader sees the file as a crash now would leave it: the last Save, whole.
        PlayerPrefs reader(file);
        EXPECT_EQ(reader.GetInt("saved"), 1);
        EXPECT_FALSE(reader.HasKey("unsaved"));
        EXPECT_EQ(reader.GetInt("deleted later"), 2);
    }
    prefs.DeleteAll();
    prefs.SetString("after clear", "kept");
    ASSERT_TRUE(prefs.Save());
    PlayerPrefs reader(file);
    EXPECT_FALSE(reader.HasKey("saved"));
    EXPECT_FALSE(reader.HasKey("deleted later"));
    EXPECT_EQ(reader.GetString("after clear"), "kept");
}

TEST(PlayerPrefs, UnreadableStoreIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        std::string name;
        std::function<void(const fs::path&)> damage;
    };
    const std::vector<Case> cases = {
        {"truncated to half", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"truncated inside the header", [](const fs::path& f) { fs::resize_file(f, 60); }},
        {"not a database", [](const fs::path& f) { Files::WriteAllText(f, std::string(8192, 'x')); }},
    };
    for (const auto& test : cases) {
        TestSupport::TempDir temp;
        const fs::path file = temp / std::string(PlayerPrefs::FileName);
        {
            PlayerPrefs prefs(file);
            for (int i = 0; i < 2000; ++i)
                prefs.SetString("key_" + std::to_string(i), std::string(40, 'v'));
        }
        test.damage(file);
        const auto damaged = Files::ReadAllBytes(file);

        TestSupport::LogCapture log;
        {
            PlayerPrefs prefs(DataFolder(temp.Path()));
            EXPECT_TRUE(prefs.IsPersistent()) << test.name;
            EXPECT_FALSE(prefs.HasKey("key_1")) << test.name;
            prefs.SetInt("fresh", 1);
        }
        EXPECT_TRUE(log.Contains("Moved the unreadable preferences store to")) << test.name;
        const auto copies = CorruptCopies(temp.Path());
        ASSERT_EQ(copies.size(), 1u) << test.name;
        EXPECT_EQ(Files::ReadAllBytes(temp.Path() / copies[0]), damaged)
            << test.name << ": the old file is kept as it was";
        EXPECT_EQ(PlayerPrefs(file).GetInt("fresh"), 1) << test.name << ": the new store works";
    }
}

TEST(PlayerPrefs, StoreThatCannotBeOpenedRunsInMemoryAndLeavesTheFileAlone) {
    TestSupport::TempDir temp;
    const fs::path file = temp / "prefs.sqlite";
    fs::create_directory(file);
    TestSupport::LogCapture log;
    PlayerPrefs prefs(file);
    EXPECT_FALSE(prefs.IsPersistent());
    prefs.SetInt("key", 5);
    EXPECT_EQ(prefs.GetInt("key"), 5);
    EXPECT_FALSE(prefs.Save()) << "nothing was written: Save does not claim success";
    EXPECT_TRUE(log.Contains("keeping preferences in memory only"));
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_TRUE(CorruptCopies(temp.Path()).empty());
}
