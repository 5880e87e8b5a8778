#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Service/LastInventedElements/LastInventedElementsService.h"
#include "Service/User/Model/User.h"
#include "support/BackendClientFixture.h"
#include "support/FakeHttpTransport.h"
#include "support/SettingsTestScene.h"

using Platform::Task;

// The waits between cycles as the bounds give them, a developer page being free to set any two.
TEST(LastInventedElementsService, WaitsAreDrawnFromTheBoundsWithTheMaximumExcludedAndOddBoundsMadeSound) {
    struct Case {
        int min, max;
        std::set<int> expected; // every wait the bounds may give
    };
    std::set<int> defaults;
    for (int s = 120; s < 150; ++s)
        defaults.insert(s);
    const Case cases[] = {
        {120, 150, defaults},                  // the defaults: 120 to 149
        {5, 6, {5}},          {5, 5, {5}},     // a maximum not above the minimum waits the minimum
        {9, 3, {9}},          {-3, 2, {0, 1}}, // a bound below zero counts as zero
        {-5, -1, {0}},                         // and 0 waits one frame
        {0, 0, {0}},
    };
    LastInventedElementsService feed(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    feed.SetRandomSeed(7);
    for (const auto& c : cases) {
        feed.MinDelayInSeconds = c.min;
        feed.MaxDelayInSeconds = c.max;
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i)
            seen.insert(feed.NextDelayInSeconds());
        EXPECT_EQ(seen, c.expected) << c.min << ".." << c.max;
    }
}

namespace {

std::string Entry(const std::string& name, const std::string& user, const std::string& date) {
    return R"({"element": {"elem_name": ")" + name + R"("}, "user_id": ")" + user +
           R"(", "invention_date": ")" + date + R"("})";
}
std::string Answer(const std::vector<std::string>& entries) {
    std::string list;
    for (const auto& entry : entries)
        list += (list.empty() ? "" : ",") + entry;
    return R"({"last_invented_elements": [)" + list + "]}";
}

} // namespace

// The reference time is the last shown entry's: an older entry, never shown, is not queued. An
// entry without a name is taken from the queue (and counts as shown) without a toast.
TEST(LastInventedElementsService, AfterAnEntryIsShownOnlyLaterInventionsAreQueued) {
    TestSupport::BackendClientFixture backend;
    backend.userService->userId = "me";
    User me;
    me.Id = "me";
    backend.userService->SetUser(me);
    auto elements = std::make_shared<TestSupport::CacheCountingElementService>(); // last update: none
    LastInventedElementsService feed(nullptr, backend.MakeAuthorizeHttpService(), backend.userService,
                                     nullptr, nullptr, nullptr, elements);
    const auto run = [&](Task<> task) {
        while (!task.IsCompleted())
            backend.runtime.Advance(1.0 / 60);
        task.Result();
    };

    backend.transport->responses.push_back(
        TestSupport::Answer(200, Answer({Entry("", "other", "2026-05-01T10:00:00Z")})));
    run(feed.FillQueue());
    ASSERT_EQ(feed.QueueCount(), 1u);
    run(feed.ShowNext()); // nameless: no toast (there is no toast service here to show one)
    EXPECT_EQ(feed.QueueCount(), 0u);

    backend.transport->responses.push_back(TestSupport::Answer(
        200,
        Answer({Entry("steam", "other", "2026-05-01T09:00:00Z"), Entry("mud", "me", "2026-05-01T11:00:00Z"),
                Entry("rain", "other", "2026-05-01T10:00:00Z"),
                Entry("storm", "other", "2026-05-01T10:00:01Z")})));
    run(feed.FillQueue());
    EXPECT_EQ(feed.QueueCount(), 1u) << "only the later invention of another player";
}
