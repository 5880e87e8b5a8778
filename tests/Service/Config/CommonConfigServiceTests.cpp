/*
 * Drives the common configuration service with scripted HTTP answers and checks what it keeps,
 * what it tells listeners and what it writes to the preferences. A test queues answers on the
 * fixture's transport, calls Init, and then reads the getters, the stored key or the recorded
 * requests. Answers have to be queued before Init, because the tests read the outcome as soon as
 * Init returns. A successful Init goes through a fixed order that the tests pin down: the event is
 * raised first, then the categories are sorted and the discovered elements stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Storage/PlayerPrefs.h"
#include "Service/Config/CommonConfigService.h"
#include "support/BackendClientFixture.h"
#include "support/TempDir.h"

using namespace Platform;
using TestSupport::Answer;

namespace {

// Both arguments are pasted in as raw JSON, so callers pass "[]", "null" or an object text. The
// fixed part holds one achievement, two levels and a hint price of 3, the numbers the first test
// expects back.
std::string Config(const std::string& categories, const std::string& globalStats = "null") {
    return R"({"achievements":[{"identifier":"a1"}],"levels_table":[{"level":1},{"level":2}],"categories":)" +
           categories + R"(,"global_stats":)" + globalStats +
           R"(,"image_template_small":"https://cdn.test/{elem_name}/small/{elem_name}.png",)" +
           R"("elements_hint_cost":{"default_hint_price":3}})";
}

// Members are built in declaration order, which matters here: the preferences need the folder, and
// the service needs both the backend fixture and the preferences.
struct CommonConfigServiceTest : ::testing::Test {
    TestSupport::BackendClientFixture f;
    TestSupport::TempDir dir;
    std::shared_ptr<PlayerPrefs> prefs = std::make_shared<PlayerPrefs>(dir / "prefs.sqlite");
    CommonConfigService service{std::make_shared<CommonBackendService>(f.MakeAuthorizeHttpService()), prefs};

    // The assertion leaves this helper when the task is unfinished, so Result is asked only of a
    // completed one. Result throws what Init failed with, which then fails the calling test.
    void Init() {
        auto init = service.Init();
        ASSERT_TRUE(init.IsCompleted());
        init.Result();
    }
};

// Joins the name and the image, so two categories called "Air" show up as "Air1" and "Air2" and
// their relative order can be checked.
std::vector<std::string> Names(const std::vector<CategoryDto>& categories) {
    std::vector<std::string> names;
    for (const auto& c : categories)
        names.push_back(c.category.value_or("") + c.category_image.value_or(""));
    return names;
}

} // namespace

TEST_F(CommonConfigServiceTest, CategoriesAreSortedOnceAfterListenersSawTheServerOrder) {
    f.transport->Queue({Answer(200, Config(R"([{"category":"Water"},{"category":"Air","category_image":"1"},
        {"category":"Fire"},{"category":"Air","category_image":"2"}])",
                                           R"({"elements_total":12001})"))});
    std::vector<std::string> seen;
    // Starts as true so that the later check for false also proves that the listener ran.
    bool storedWhenSeen = true;
    auto subscription = service.OnConfigUpdated.Subscribe([&] {
        seen = Names(service.Categories());
        storedWhenSeen = prefs->HasKey(CommonConfigService::DiscoveredElementsKey);
    });
    Init();
    EXPECT_EQ(seen, (std::vector<std::string>{"Water", "Air1", "Fire", "Air2"}));
    EXPECT_FALSE(storedWhenSeen);
    EXPECT_EQ(Names(service.Categories()), (std::vector<std::string>{"Air1", "Air2", "Fire", "Water"}))
        << "equal names keep the server's order";
    EXPECT_EQ(prefs->GetInt(CommonConfigService::DiscoveredElementsKey), 12001);
    EXPECT_EQ(service.Achievements().size(), 1u);
    EXPECT_EQ(service.LevelDtos().size(), 2u);
    EXPECT_EQ(service.ElementsHintCost()->default_hint_price, 3);

    auto again = service.Init();
    // No second answer is queued: an initialized service completes without a request.
    again.Result();
    EXPECT_EQ(f.transport->requests.size(), 1u) << "fetched once per run";
}

TEST_F(CommonConfigServiceTest, DiscoveredElementsAreWrittenOnlyAboveTwelveThousand) {
    struct Case {
        std::string stats;
        bool written;
    };
    // The limit itself is not written: 12000 leaves the key absent and 12001 stores it. With
    // "null" there are no statistics to compare.
    const std::vector<Case> cases = {
        {R"({"elements_total":12000})", false}, {R"({"elements_total":12001})", true}, {"null", false}};
    for (const auto& c : cases) {
        // An initialized service does not fetch again, so each case gets its own service and
        // transport. The preferences are shared, and without DeleteAll the key written for 12001
        // would still be there in the "null" case.
        TestSupport::BackendClientFixture fixture;
        fixture.transport->Queue({Answer(200, Config("[]", c.stats))});
        prefs->DeleteAll();
        CommonConfigService fresh(std::make_shared<CommonBackendService>(fixture.MakeAuthorizeHttpService()),
                                  prefs);
        auto init = fresh.Init();
        init.Result();
        EXPECT_EQ(prefs->HasKey(CommonConfigService::DiscoveredElementsKey), c.written) << c.stats;
        EXPECT_EQ(fresh.GlobalStats().has_value(), c.stats != "null");
    }
}

TEST_F(CommonConfigServiceTest, SmallIconTemplateReplacesEveryPlaceholderWithTheEncodedName) {
    f.transport->Queue({Answer(200, Config("[]"))});
    Init();
    EXPECT_EQ(service.GetImageTemplateSmall("Ice Cream"),
              "https://cdn.test/Ice%20Cream/small/Ice%20Cream.png");
    // A raw slash would add a path segment, and a raw question mark or hash would begin the query
    // or the fragment.
    EXPECT_EQ(service.GetImageTemplateSmall("fire/ice?x#y"),
              "https://cdn.test/fire%2Fice%3Fx%23y/small/fire%2Fice%3Fx%23y.png");
    // Ordinary percent-encoding leaves dots alone, but a segment of two dots would be resolved as
    // the parent folder, so they are encoded too.
    EXPECT_EQ(service.GetImageTemplateSmall(".."), "https://cdn.test/%2E%2E/small/%2E%2E.png");
    // The braces of the name are encoded, so the inserted text cannot be taken for another
    // placeholder.
    EXPECT_EQ(service.GetImageTemplateSmall("{elem_name}"),
              "https://cdn.test/%7Belem_name%7D/small/%7Belem_name%7D.png");
}

TEST_F(CommonConfigServiceTest, FailedFetchesLeaveNothingAndAreTriedAgain) {
    EXPECT_THROW(service.Categories(), std::logic_error) << "no record before Init";
    int raised = 0;
    auto subscription = service.OnConfigUpdated.Subscribe([&] { ++raised; });

    f.transport->Queue({Answer(401)});
    auto refused = service.Init();
    EXPECT_THROW(refused.Result(), HttpError);
    EXPECT_EQ(raised, 0);
    EXPECT_THROW(service.GetImageTemplateSmall("Fire"), std::logic_error);

    // The answer is valid JSON and the fetch succeeds, so listeners are called, and only the sort
    // of the missing categories throws. A listener may therefore have run for an Init that ends in
    // failure.
    f.transport->Queue({Answer(200, Config("null"))});
    auto noCategories = service.Init();
    EXPECT_THROW(noCategories.Result(), std::runtime_error);
    EXPECT_EQ(raised, 1) << "the event came before the failing sort";
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_THROW(service.Achievements(), std::logic_error) << "nothing is kept from a failed Init";
    EXPECT_THROW(service.GetImageTemplateSmall("Fire"), std::logic_error);

    // After two failures a third Init fetches anew and raises the event a second time.
    f.transport->Queue({Answer(200, Config(R"([{"category":"B"},{"category":"A"}])"))});
    Init();
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(Names(service.Categories()), (std::vector<std::string>{"A", "B"}));
}
