#include <gtest/gtest.h>

#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/Files.h"
#include "support/TempDir.h"

using namespace Platform;
namespace fs = std::filesystem;

TEST(Files, SafeJoinKeepsNamesInsideTheirFolder) {
    const fs::path folder = "/data/Icons";
    struct Case {
        std::string name;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"Water_3.png", true},
        {"Fire", true},
        {"..hidden", true},
        {"name with spaces and 'quotes'", true},
        {"\xe6\xb0\xb4.png", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../escape", false},
        {"a/b", false},
        {"/etc/passwd", false},
        {"a\\b", false},
        {"..\\..\\escape", false},
        {std::string("nul\0.png", 8), false},
    };
    for (const auto& c : cases) {
        const auto joined = Files::SafeJoin(folder, c.name);
        EXPECT_EQ(joined.has_value(), c.accepted) << '"' << c.name << '"';
        if (joined) {
            EXPECT_EQ(joined->parent_path(), folder) << c.name;
        }
    }

    const std::vector<Case> paths = {
        {"Icons/Water_3.png", true},
        {"a/b/c", true},
        {"a/../b", false},
        {"/abs", false},
        {"a//b", false},
        {"a/", false},
        {"", false},
        {"a/./b", false},
    };
    for (const auto& c : paths)
        EXPECT_EQ(Files::SafeJoinRelative(folder, c.name).has_value(), c.accepted) << '"' << c.name << '"';
    EXPECT_EQ(*Files::SafeJoinRelative(folder, "Icons/Water.png"), folder / "Icons" / "Water.png");
}

TEST(Files, AtomicWriteReplacesTheFileAndLeavesNoTemporaryFile) {
    TestSupport::TempDir temp;
    const fs::path file = temp / "cache.json";
    ASSERT_TRUE(Files::WriteAllText(file, "first"));
    ASSERT_TRUE(Files::WriteAllBytes(file, std::vector<std::uint8_t>{'s', 0, 'c'}));
    EXPECT_EQ(Files::ReadAllBytes(file), (std::vector<std::uint8_t>{'s', 0, 'c'}));
    EXPECT_EQ(Files::Length(file), 3u);

    EXPECT_FALSE(Files::WriteAllText(temp / "missing-folder" / "x", "data"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp.Path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"cache.json"});
}

TEST(Files, ReadAppendDeleteAndFolders) {
    TestSupport::TempDir temp;
    const fs::path log = temp / "events.jsonl";
    EXPECT_FALSE(Files::ReadAllText(log).has_value());
    EXPECT_FALSE(Files::Length(log).has_value());
    EXPECT_FALSE(Files::ReadAllText(temp.Path()).has_value()) << "a folder is not a file";

    EXPECT_TRUE(Files::AppendText(log, "{\"a\":1}\n"));
    EXPECT_TRUE(Files::AppendText(log, "{\"b\":2}\n"));
    EXPECT_EQ(Files::ReadAllText(log), "{\"a\":1}\n{\"b\":2}\n");
    EXPECT_TRUE(Files::Exists(log));
    EXPECT_TRUE(Files::Delete(log));
    EXPECT_FALSE(Files::Exists(log));
    EXPECT_TRUE(Files::Delete(log)) << "already gone counts as deleted";

    EXPECT_TRUE(Files::CreateDirectories(temp / "a" / "b"));
    EXPECT_TRUE(fs::is_directory(temp / "a" / "b"));
    ASSERT_TRUE(Files::WriteAllText(temp / "a" / "file", ""));
    EXPECT_FALSE(Files::CreateDirectories(temp / "a" / "file" / "sub")) << "a file is in the way";
}

TEST(DataFolder, ChoosesTheGivenFolderElseTheUsersDataFolder) {
    struct Case {
        std::optional<std::string> xdg, home;
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {"/xdg", "/home/u", "/xdg/game"},
        {std::nullopt, "/home/u", "/home/u/.local/share/game"},
        {"relative/xdg", "/home/u", "/home/u/.local/share/game"},
        {"", "/home/u", "/home/u/.local/share/game"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataFolder::DefaultPath("game", c.xdg, c.home), c.expected);

    TestSupport::TempDir temp;
    const DataFolder folder = DataFolder::Resolve(temp / "given" / "nested", "game");
    EXPECT_EQ(folder.Path(), temp / "given" / "nested");
    EXPECT_TRUE(fs::is_directory(folder.Path()));
    EXPECT_EQ(folder.File("Water.png"), folder.Path() / "Water.png");
    EXPECT_FALSE(folder.File("../Water.png").has_value());
    EXPECT_EQ(folder.SafeFolder("Icons"), folder.Path() / "Icons");
    EXPECT_TRUE(fs::is_directory(folder.Path() / "Icons"));
}
