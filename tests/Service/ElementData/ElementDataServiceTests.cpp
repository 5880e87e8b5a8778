#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Platform/Scene/Runtime.h"
#include "Platform/Storage/Files.h"
#include "Service/ElementData/ElementDataService.h"
#include "support/TempDir.h"

using namespace ElementData;
using Platform::DateTime;

namespace {

constexpr int Categories = 3;
const std::vector<std::string> CategoryNames = {"animals", "plants", "weather"};

struct ElementCacheFile : ::testing::Test {
    TestSupport::TempDir dir;
    Platform::Runtime runtime;
    std::shared_ptr<Platform::PlayerPrefs> prefs =
        std::make_shared<Platform::PlayerPrefs>(dir.Path() / "prefs.sqlite");

    std::unique_ptr<ElementDataService> Make(std::string key = "player-1",
                                             std::vector<std::string> categories = CategoryNames) {
        return std::make_unique<ElementDataService>(prefs, dir.Path(), key, true, std::move(categories));
    }
    template <class T> static T Run(Platform::Task<T> task) { return task.Result(); }
    static void Run(Platform::Task<> task) { task.Result(); }

    static ElementCacheData Record(std::uint8_t rarity = 1, std::uint8_t category = 0) {
        ElementCacheData record;
        record.Category1 = category;
        record.Rarity = rarity;
        record.ImageVersion = 7;
        return record;
    }
    static std::vector<std::uint8_t>
    Bytes(std::initializer_list<std::pair<std::string, ElementCacheData>> records) {
        std::vector<std::uint8_t> bytes;
        for (const auto& [name, record] : records) {
            const auto one = ElementDataService::GetElementBytes(name, record);
            bytes.insert(bytes.end(), one.begin(), one.end());
        }
        return bytes;
    }
    // A file with its metadata claiming it whole and holding `count` names.
    void Store(ElementDataService& service, const std::vector<std::uint8_t>& bytes, int count) {
        ASSERT_TRUE(Platform::Files::WriteAllBytes(service.FilePath(), bytes));
        ElementDataMetadata metadata;
        metadata.ElementCount = count;
        metadata.FileSize = static_cast<std::int64_t>(bytes.size());
        prefs->SetString(service.MetadataKey(), ElementDataService::WriteMetadata(metadata));
    }
};

TEST_F(ElementCacheFile, RecordsWrittenByPushesAreReadBackByTheNextStartInTheirOrder) {
    auto first = Make();
    Run(first->PushElements({{"fire", Record(0)}, {"water", Record(2)}, {"fire", Record(4)}}));
    Run(first->PushElement("Ω steam", Record(3, 2)));
    first->AdvanceLastUpdate(*DateTime::Parse("2024-05-01T10:00:00Z"));
    Run(first->PushElement("mud", Record()));
    // A name is bounded by its length field and the file, not by a cap of its own.
    const std::string longName(5000, 'x');
    Run(first->PushElement(longName, Record()));

    auto next = Make();
    ASSERT_TRUE(Run(next->Init()));
    std::vector<std::string> names;
    for (const auto& [name, record] : next->GetElementCacheData())
        names.emplace_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"fire", "water", "Ω steam", "mud", longName}));
    EXPECT_EQ(next->GetElementCacheData().Find("fire")->Rarity, 0); // the first of a repeated name wins
    EXPECT_EQ(next->GetMetadata().ElementCount, 5);
    EXPECT_EQ(next->GetMetadata().LastUpdate, *DateTime::Parse("2024-05-01T10:00:00Z"));
    // N counts UTF-8 bytes: "Ω steam" is 8 bytes.
    EXPECT_EQ(next->GetMetadata().FileSize, (4 + 12) + (5 + 12) + (8 + 12) + (3 + 12) + (5000 + 12));
}

TEST_F(ElementCacheFile, AFileThatDoesNotMatchItsRecordOrIsDamagedIsNotTaken) {
    const auto good = Bytes({{"fire", Record()}, {"water", Record()}});
    auto withLength = [](std::int32_t n, std::string name) {
        std::vector<std::uint8_t> bytes;
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(n) >> shift));
        bytes.insert(bytes.end(), name.begin(), name.end());
        bytes.resize(bytes.size() + 8, 0);
        return bytes;
    };
    auto plus = [&](std::vector<std::uint8_t> tail) {
        auto bytes = Bytes({{"fire", Record()}});
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        return bytes;
    };
    auto cut = [](std::vector<std::uint8_t> bytes, std::size_t drop) {
        bytes.resize(bytes.size() - drop);
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int count;
    };
    const std::vector<Case> cases = {
        {"last record cut short by one byte", cut(good, 1), 2},
        {"last record's data missing", cut(good, 8), 2},
        {"a length with no name after it", plus({3, 0, 0, 0}), 2},
        {"three stray bytes", plus({1, 2, 3}), 2},
        {"name length zero", plus(withLength(0, "")), 2},
        {"negative name length", plus(withLength(-5, "abcde")), 2},
        {"name length beyond the end", plus(withLength(40, "abc")), 2},
        {"invalid UTF-8", Bytes({{"fire", Record()}, {"bad\xC3(", Record()}}), 2},
        {"overlong UTF-8", Bytes({{"fire", Record()}, {"\xC0\xAF", Record()}}), 2},
        {"a NUL in a name", Bytes({{"fire", Record()}, {std::string("ab\0c", 4), Record()}}), 2},
        // Long names are checked eight bytes at a time, the last eight overlapping.
        {"a NUL in a long name", Bytes({{"fire", Record()}, {std::string("volcanic\0ash", 12), Record()}}),
         2},
        {"a NUL at a long name's end",
         Bytes({{"fire", Record()}, {std::string("volcanic ash\0", 13), Record()}}), 2},
        {"invalid UTF-8 at a long name's end", Bytes({{"fire", Record()}, {"volcanic ash\xC3", Record()}}),
         2},
        {"category not below the category count",
         Bytes({{"fire", Record()}, {"water", Record(1, Categories)}}), 2},
        {"rarity above divine", Bytes({{"fire", Record()}, {"water", Record(5)}}), 2},
        {"two records of one name counted twice", Bytes({{"fire", Record()}, {"fire", Record()}}), 2},
        {"more names than the record counts", good, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto service = Make();
        Store(*service, c.bytes, c.count);
        EXPECT_FALSE(Run(service->Init()));
        EXPECT_TRUE(service->GetElementCacheData().empty());
    }
    // The same file claimed whole is taken, so the cases above fail for what they name.
    auto service = Make();
    Store(*service, good, 2);
    EXPECT_TRUE(Run(service->Init()));
}

TEST_F(ElementCacheFile, ARepeatedNameInTheFileKeepsItsFirstPlaceAndTakesTheLaterRecord) {
    auto service = Make();
    Store(*service, Bytes({{"fire", Record(0)}, {"volcanic ash", Record(2)}, {"fire", Record(3)}}), 2);
    ASSERT_TRUE(Run(service->Init()));
    std::vector<std::string> names;
    for (const auto& [name, record] : service->GetElementCacheData())
        names.emplace_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"fire", "volcanic ash"}));
    EXPECT_EQ(service->GetElementCacheData().Find("fire")->Rarity, 3);
    EXPECT_EQ(service->GetElementCacheData().Find("volcanic ash")->Rarity, 2);
}

TEST_F(ElementCacheFile, AFileOfAnotherLengthThanItsRecordOrWithoutARecordIsNotRead) {
    const auto good = Bytes({{"fire", Record()}});
    for (const int delta : {-1, 1}) {
        auto service = Make();
        Store(*service, good, 1);
        auto metadata = service->GetMetadata();
        metadata.FileSize += delta;
        prefs->SetString(service->MetadataKey(), ElementDataService::WriteMetadata(metadata));
        EXPECT_FALSE(Run(service->Init())) << delta;
    }
    auto noRecord = Make();
    Store(*noRecord, good, 1);
    prefs->DeleteKey(noRecord->MetadataKey());
    EXPECT_FALSE(Run(noRecord->Init()));
    EXPECT_EQ(noRecord->GetMetadata().LastUpdate, DateTime::MinValue());

    auto unreadable = Make();
    Store(*unreadable, good, 1);
    prefs->SetString(unreadable->MetadataKey(), "{\"LastUpdate\": ");
    EXPECT_FALSE(Run(unreadable->Init()));
    EXPECT_EQ(unreadable->GetMetadata().ElementCount, 0);
}

TEST_F(ElementCacheFile, TheDateIsWrittenInUtcWithZAndBothFormsAreReadAnUnreadableOneIsNoRecord) {
    auto service = Make();
    // The backend's change times come without an offset: they are UTC.
    service->AdvanceLastUpdate(*DateTime::Parse("2024-05-01T10:00:00.25"));
    Run(service->PushElement("fire", Record()));
    const auto stored = nlohmann::json::parse(prefs->GetString(service->MetadataKey()));
    EXPECT_EQ(stored["LastUpdate"], "2024-05-01T10:00:00.25Z");

    struct Case {
        const char* date;
        bool taken;
    };
    const Case cases[] = {
        {"\"2024-05-01T10:00:00Z\"", true},
        {"\"2024-05-01T10:00:00\"", true}, // as earlier runs wrote it
        {"\"2024-05-01T12:00:00+02:00\"", true},
        {"\"yesterday\"", false},
        {"\"\"", false},
        {"17", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        auto next = Make();
        Store(*next, Bytes({{"fire", Record()}}), 1);
        auto text = nlohmann::json::parse(prefs->GetString(next->MetadataKey()));
        text["LastUpdate"] = nlohmann::json::parse(c.date);
        prefs->SetString(next->MetadataKey(), text.dump());
        EXPECT_EQ(Run(next->Init()), c.taken);
        EXPECT_EQ(next->GetMetadata().LastUpdate,
                  c.taken ? *DateTime::Parse("2024-05-01T10:00:00Z") : DateTime::MinValue());
        if (!c.taken) {
            EXPECT_EQ(next->GetMetadata().ElementCount, 0);
        }
    }
}

TEST_F(ElementCacheFile, AFileWrittenForAnotherCategoryListIsNotTaken) {
    Run(Make()->PushElements({{"fire", Record(1, 2)}}));
    EXPECT_TRUE(Run(Make()->Init()));
    // A category added before the others moves every position.
    EXPECT_FALSE(Run(Make("player-1", {"animals", "food", "plants", "weather"})->Init()));
    EXPECT_FALSE(Run(Make("player-1", {"animals", "plants"})->Init()));

    // A record from before the list was kept is taken with the current list.
    auto old = Make();
    Store(*old, Bytes({{"fire", Record()}}), 1);
    auto metadata = old->GetMetadata();
    EXPECT_FALSE(metadata.Categories);
    EXPECT_TRUE(Run(Make("player-1", {"animals", "food", "plants"})->Init()));
}

TEST_F(ElementCacheFile, KnownNamesWriteNothingAndAnUpdateRewritesTheWholeFile) {
    auto service = Make();
    Run(service->PushElements({{"fire", Record()}, {"water", Record()}}));
    const auto before = *Platform::Files::ReadAllBytes(service->FilePath());
    const auto metadataBefore = prefs->GetString(service->MetadataKey());
    Run(service->PushElement("fire", Record(4)));
    Run(service->PushElements({{"water", Record(4)}}));
    EXPECT_EQ(*Platform::Files::ReadAllBytes(service->FilePath()), before);
    EXPECT_EQ(prefs->GetString(service->MetadataKey()), metadataBefore);
    EXPECT_EQ(service->GetElementCacheData().Find("fire")->Rarity, 1);

    Run(service->UpdateElements({{"water", Record(4)}, {"air", Record(2)}}));
    EXPECT_EQ(*Platform::Files::ReadAllBytes(service->FilePath()),
              Bytes({{"fire", Record()}, {"water", Record(4)}, {"air", Record(2)}}));
    auto next = Make();
    ASSERT_TRUE(Run(next->Init()));
    EXPECT_EQ(next->GetElementCacheData().Find("water")->Rarity, 4);
}

TEST_F(ElementCacheFile, ClearingDeletesTheFileAndItsRecord) {
    auto service = Make();
    Run(service->PushElement("fire", Record()));
    service->ClearCache();
    EXPECT_FALSE(Platform::Files::Exists(service->FilePath()));
    EXPECT_FALSE(prefs->HasKey(service->MetadataKey()));
    EXPECT_EQ(service->GetMetadata().ElementCount, 0);
    EXPECT_TRUE(service->GetElementCacheData().empty());
    // An update of an empty map keeps whatever is on disk.
    Run(service->UpdateElements({}));
    EXPECT_FALSE(Platform::Files::Exists(service->FilePath()));
}

TEST_F(ElementCacheFile, TheFileIsNamedByTheBase64OfThePlayerIdAndStaysInTheDataFolder) {
    EXPECT_EQ(ElementDataService::FileNameOf("player-1", true), "cGxheWVyLTE=");
    EXPECT_EQ(ElementDataService::FileNameOf("player-1", false), "player-1");
    // "??>" is "Pz8+" and "???" is "Pz8/": the slash would name a folder.
    EXPECT_EQ(ElementDataService::FileNameOf("???", true), "Pz8_");
    auto service = Make("???");
    EXPECT_EQ(service->FilePath().parent_path(), dir.Path());
    EXPECT_EQ(service->MetadataKey(), "ElementDataMetaPz8_");
    Run(service->PushElement("fire", Record()));
    EXPECT_TRUE(Platform::Files::Exists(dir.Path() / "Pz8_"));
    EXPECT_THROW(Make(""), std::invalid_argument);
}

} // namespace
