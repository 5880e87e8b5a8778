/*
 * Runs ElementService through its start-up against queued backend answers and a preferences file
 * in a temporary folder. Make builds the services anew while the preferences, the transport and
 * the folder stay, so a second Make within a test plays a restart of the app. Init then runs the
 * start and returns the progress texts it reported, and Requests counts by URL part what was sent.
 * A test queues its answers between the two calls, because Make queues one of its own for the
 * configuration.
 */
#include <gtest/gtest.h>

#include "Service/Backend/CommonBackendService.h"
#include "Service/Backend/ElementsBackendService.h"
#include "Service/Config/CommonConfigService.h"
#include "Service/ElementData/ElementDataService.h"
#include "Service/Elements/ElementFactory.h"
#include "Service/Elements/ElementIconService.h"
#include "Service/Elements/ElementPlayerPrefsCache.h"
#include "Service/Elements/ElementService.h"
#include "support/BackendClientFixture.h"
#include "support/TempDir.h"

using namespace Platform;

namespace {

constexpr const char* Player = "player-7";

// Names run on from the given start, so Page(500, date, 500) holds e500 to e999, all with the same
// update date. A count of 0 gives an empty list, and the date is then unused.
std::string Page(int count, const std::string& updateDate, int from = 0) {
    std::string json = R"({"elements": [)";
    for (int i = 0; i < count; ++i) {
        if (i) json += ",";
        json += R"({"elem_name": "e)" + std::to_string(from + i) +
                R"(", "rarity": "rare", "update_date": ")" + updateDate + R"("})";
    }
    return json + "]}";
}

struct Catalogue : ::testing::Test {
    TestSupport::TempDir dir;
    TestSupport::BackendClientFixture backend;
    std::shared_ptr<PlayerPrefs> prefs = std::make_shared<PlayerPrefs>(dir.Path() / "prefs.sqlite");
    std::shared_ptr<ElementService> service;

    Catalogue() {
        backend.userService->userId = Player;
        // Requests beyond the queued answers get an empty element list, so a test queues only the
        // answers it cares about.
        backend.transport->fallback = TestSupport::Answer(200, R"({"elements": []})");
    }
    void Make() {
        auto http = backend.MakeAuthorizeHttpService();
        auto config =
            std::make_shared<CommonConfigService>(std::make_shared<CommonBackendService>(http), prefs);
        // Queued right before the configuration starts, so that its categories request takes this
        // answer and not one meant for the elements.
        backend.transport->Queue({TestSupport::Answer(200, R"({"categories": []})")});
        Drive(config->Init());
        auto elements = std::make_shared<ElementsBackendService>(http);
        auto icons = std::make_shared<ElementIconService>(config, dir.Path(),
                                                          IconService::Services{backend.transport});
        auto lists = std::make_shared<ElementPlayerPrefsCache>(prefs);
        // The data service callback captures the fixture itself, so the element service must not
        // call it once the fixture is gone.
        service = std::make_shared<ElementService>(
            elements, lists, config, std::make_shared<ElementFactory>(icons, elements, config, prefs),
            [user = backend.userService] { return user; },
            [this](const std::string& id, std::vector<std::string> categories) {
                return std::make_unique<ElementData::ElementDataService>(prefs, dir.Path(), id, true,
                                                                         std::move(categories));
            });
    }
    std::vector<std::string> Init() {
        std::vector<std::string> texts;
        Drive(service->Init([&](std::string text) { texts.push_back(std::move(text)); }));
        return texts;
    }
    // Advances the runtime by a sixtieth of a second at a time until the task ends; a task that
    // never ends would hang here. Result then rethrows a failure of the task, which is how a test
    // sees a failed start.
    void Drive(Task<> task) {
        while (!task.IsCompleted())
            backend.runtime.Advance(1.0 / 60);
        task.Result();
    }
    // The part "/elements?" does not occur in an elements_diff URL, so page downloads and requests
    // for changes are counted apart.
    std::size_t Requests(const std::string& part) const {
        std::size_t n = 0;
        for (const auto& request : backend.transport->requests)
            n += request.url.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(Catalogue, AFreshInstallDownloadsFullPagesUntilAShortOneAndTheNextStartAsksForTheChanges) {
    Make();
    // The first answer holds e0 to e2, which the first full page holds again, so the total is 500
    // + 500 = 1000 and not 1003. The empty page is the short one that ends the download.
    backend.transport->Queue({TestSupport::Answer(200, Page(3, "2024-01-01T00:00:00Z")), // first-run fill
                              TestSupport::Answer(200, Page(500, "2024-01-02T00:00:00Z")),
                              TestSupport::Answer(200, Page(500, "2024-01-03T00:00:00Z", 500)),
                              TestSupport::Answer(200, Page(0, ""))});
    const auto texts = Init();
    EXPECT_EQ(texts, (std::vector<std::string>{"Checking Cache Data", "Initializing Cache Data",
                                               "Loading: 500 elements", "Loading: 1000 elements"}));
    EXPECT_EQ(service->GetElementsCount({}), 1000);
    EXPECT_EQ(service->GetElement(std::string("e999"))->Rarity, ElementRarity::Rare);
    // Names are matched with their case.
    EXPECT_EQ(service->GetElement(std::string("E999")), nullptr);
    EXPECT_EQ(service->GetIndexByName("e999"), 999);
    // A window past the end is clipped: of 995 to 1010 only 995 to 999 exist, which makes 5.
    EXPECT_EQ(service->GetElements(995, 1010, {}).size(), 5u);
    EXPECT_TRUE(service->GetElements(2000, 2009, {}).empty());
    EXPECT_EQ(service->GetFixedElements()[2], "e2");

    // An element gained in play is stored but does not move the changes' watermark.
    ElementDto gained;
    gained.elem_name = "steam";
    gained.rarity = "epic";
    service->AddElement(gained);
    EXPECT_EQ(service->GetIndexByName("steam"), 1000);
    Drive(CompletedTask());

    // Forgets the first start's requests, so the counts below cover the second start alone.
    backend.transport->requests.clear();
    Make();
    const auto nextTexts = Init();
    EXPECT_EQ(nextTexts, (std::vector<std::string>{"Checking Cache Data", "Checking Elements Updates",
                                                   "0 elements updating"}));
    // The gained steam element outlived the restart: 1000 + 1.
    EXPECT_EQ(service->GetElementsCount({}), 1001);
    EXPECT_EQ(Requests("/elements?"), 0u);
    ASSERT_EQ(Requests("elements_diff"), 1u);
    // The watermark is the newest change time the backend sent, not the time of the last write.
    EXPECT_NE(backend.transport->requests.back().url.find("2024-01-03"), std::string::npos);
}

TEST_F(Catalogue, ADownloadCutShortGoesOnAfterTheLastNameHeldAndIsTrustedOnlyOnceComplete) {
    Make();
    backend.transport->Queue({TestSupport::Answer(200, Page(3, "2024-01-01T00:00:00Z")),
                              TestSupport::Answer(200, Page(500, "2024-01-02T00:00:00Z")),
                              TestSupport::Answer(404, "")});
    // The 404 fails the start after e0 to e499 have arrived; the next start has to build on those.
    EXPECT_ANY_THROW(Init());

    backend.transport->requests.clear();
    Make();
    backend.transport->Queue({TestSupport::Answer(200, Page(500, "2024-01-03T00:00:00Z", 500)),
                              TestSupport::Answer(200, Page(0, ""))});
    const auto texts = Init();
    // The 500 held from the failed start count as loaded, so the first text already says 1000.
    EXPECT_EQ(texts, (std::vector<std::string>{"Checking Cache Data", "Initializing Cache Data",
                                               "Loading: 1000 elements"}));
    EXPECT_EQ(service->GetElementsCount({}), 1000);
    // A list that was not complete is finished first, without asking for changes.
    EXPECT_EQ(Requests("elements_diff"), 0u);
    ASSERT_EQ(Requests("/elements?"), 2u);
    // Only the first request goes on after e499; the second follows a page that ended with e999.
    EXPECT_EQ(Requests("last_elem_name=e499"), 1u);

    // Complete now: the next start only asks for the changes.
    backend.transport->requests.clear();
    Make();
    Init();
    EXPECT_EQ(service->GetElementsCount({}), 1000);
    EXPECT_EQ(Requests("/elements?"), 0u);
    EXPECT_EQ(Requests("elements_diff"), 1u);
}

TEST_F(Catalogue, ChangesArePagedOnlyWhileTheirTimeAdvances) {
    Make();
    // One element is less than a full page, yet one more answer is queued after it; both hold only
    // e0.
    backend.transport->Queue({TestSupport::Answer(200, Page(1, "2024-01-01T00:00:00Z")),
                              TestSupport::Answer(200, Page(1, "2024-01-01T00:00:00Z"))});
    Init();
    Make();
    // Full pages whose last time stays the same would be asked for for ever.
    backend.transport->Queue({TestSupport::Answer(200, Page(500, "2024-02-01T00:00:00Z")),
                              TestSupport::Answer(200, Page(500, "2024-02-01T00:00:00Z"))});
    // The fallback is a full page too, so no empty answer can be what ends the paging.
    backend.transport->fallback = TestSupport::Answer(200, Page(500, "2024-02-01T00:00:00Z"));
    Init();
    // The first page moves the time from January to February; the second leaves it there, and that
    // ends the paging.
    EXPECT_EQ(Requests("elements_diff"), 2u);
    // Both pages hold the same names, e0 among them, so they add up to 500.
    EXPECT_EQ(service->GetElementsCount({}), 500);
}

} // namespace
