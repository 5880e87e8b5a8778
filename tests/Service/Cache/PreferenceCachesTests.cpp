/*
 * Checks the list cache and the single-value cache on top of a real preference store in a
 * temporary directory. A test may put raw text under a key, then builds a cache on that key and
 * finishes Init, which loads the text, before reading. Persistence is checked through the stored
 * string or through a second cache on the same store.
 */
#include <gtest/gtest.h>

#include "Service/Cache/CacheCollectionService.h"
#include "Service/Cache/CacheModelService.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Platform;

namespace {

class SeededCache : public CacheCollectionService<int> {
public:
    using CacheCollectionService<int>::CacheCollectionService;

protected:
    // Used when the loaded list is empty and again after Clear.
    std::vector<int> GetDefault() const override { return {7, 8}; }
};

struct Item {
    std::string name;
    int count = 0;
    // Self is deduced, so one list of fields serves both a const item being written and a mutable
    // one being read.
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("name", self.name);
        field("count", self.count);
    }
    friend bool operator==(const Item&, const Item&) = default;
};

struct Prefs {
    // Declared before prefs, which takes its path from here; destruction runs in reverse, so this
    // reference to the store goes before the directory.
    TestSupport::TempDir dir;
    std::shared_ptr<PlayerPrefs> prefs = std::make_shared<PlayerPrefs>(dir.Path() / "prefs.sqlite");
};

} // namespace

TEST(CacheCollectionService, AnEmptyStoreOrAStoredEmptyListStartsFromTheDefault) {
    for (const char* stored : {"", "[]"}) {
        Prefs p;
        // The empty string stands for a key that was never written.
        if (*stored) p.prefs->SetString("list", stored);
        SeededCache cache(p.prefs, "list");
        cache.Init().Result();
        EXPECT_EQ(cache.GetAllData(), (std::vector<int>{7, 8})) << stored;
    }
}

TEST(CacheCollectionService, PiecesKeepTheListLengthWithEmptyValuesOutsideTheRange) {
    Prefs p;
    CacheCollectionService<int> cache(p.prefs, "list");
    cache.Init().Result();
    for (int i = 1; i <= 5; ++i)
        cache.Add(i * 10);
    // Both ends of the range are included and positions outside it hold the type's empty value: 1
    // to 2 keeps 20 and 30.
    EXPECT_EQ(cache.GetPieceOfData(1, 2), (std::vector<int>{0, 20, 30, 0, 0}));
    // Index 0 is the last item here, so the result runs backwards: 50, then 40.
    EXPECT_EQ(cache.GetPieceOfDataFromEnd(0, 1), (std::vector<int>{50, 40, 0, 0, 0}));
    EXPECT_EQ(p.prefs->GetString("list"), "[10,20,30,40,50]") << "written through";
}

TEST(CacheCollectionService, AnUnreadableUpdateTimeIsTheEarliestAndTheListStillLoads) {
    Prefs p;
    p.prefs->SetString("list", R"([{"name":"a","count":1}])");
    // The update time sits under the list's key with UpdateDate appended.
    p.prefs->SetString("listUpdateDate", "yesterday");
    CacheCollectionService<Item> cache(p.prefs, "list");
    cache.Init().Result();
    EXPECT_EQ(cache.LastUpdateDate(), DateTime::MinValue());
    EXPECT_EQ(cache.GetAllData(), (std::vector<Item>{{"a", 1}}));
    const auto when = *DateTime::Parse("2026-03-04T05:06:07+02:00");
    cache.SetLastUpdateDate(when);
    CacheCollectionService<Item> again(p.prefs, "list");
    again.Init().Result();
    EXPECT_TRUE(again.LastUpdateDate().IdenticalTo(when));
}

TEST(CacheCollectionService, ClearingACacheWithADefaultStoresTheDefault) {
    Prefs p;
    SeededCache cache(p.prefs, "list");
    cache.Init().Result();
    cache.Add(9);
    cache.Clear();
    EXPECT_EQ(p.prefs->GetString("list"), "[7,8]");
}

TEST(CacheModelService, NothingStoredGivesTheEmptyValueAndASetValueIsReadBack) {
    TestSupport::LogCapture log;
    Prefs p;
    CacheModelService<Item> model(p.prefs, "model");
    model.Init().Result();
    EXPECT_EQ(model.Get(), Item{});
    model.Set({"b", 2});
    CacheModelService<Item> again(p.prefs, "model");
    again.Init().Result();
    EXPECT_EQ(again.Get(), (Item{"b", 2}));
    p.prefs->SetString("model", "{broken");
    // A repeated Init reads the store again and must not leave the earlier {"b", 2} in place.
    again.Init().Result();
    EXPECT_EQ(again.Get(), Item{}) << "an unreadable value is the empty value";
}
