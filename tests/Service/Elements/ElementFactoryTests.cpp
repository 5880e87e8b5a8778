/*
 * Drives ElementFactory's timed retry for elements without a picture address through whole passes:
 * queueing, one by-name read for ten names, the picture downloads, a failed read, and giving up
 * after repeated answers without an address. The fixture connects the configuration, icon and
 * backend services to one transport that holds only the by-name reads, so the test decides when a
 * pass gets its answer. The steps of the test build on each other, each starting from the queue
 * and the request count the one before it left.
 */
#include <gtest/gtest.h>

#include "Platform/Render/Png.h"
#include "Service/Backend/CommonBackendService.h"
#include "Service/Backend/ElementsBackendService.h"
#include "Service/Config/CommonConfigService.h"
#include "Service/Elements/ElementFactory.h"
#include "Service/Elements/ElementIconService.h"
#include "support/BackendClientFixture.h"
#include "support/HeldHttpTransport.h"
#include "support/TempDir.h"

using namespace Platform;

namespace {

// Two digits for 0 to 99 (3 gives e03, 12 gives e12) keep any name from being part of another, so
// a search in a request's address cannot hit the wrong element.
std::string NameOf(int i) {
    return (i < 10 ? "e0" : "e") + std::to_string(i);
}

// Element records as the backend's by-name read answers them, with a picture address or without.
std::string Records(int from, int to, bool withAddress) {
    std::string json = R"({"elements": [)";
    for (int i = from; i < to; ++i) {
        if (i > from) json += ",";
        // Only element 0 gets version 0, so a single batch covers both ways of naming a saved
        // picture.
        json += R"({"elem_name": ")" + NameOf(i) + R"(", "rarity": "rare", "image_version": )" +
                std::to_string(i == 0 ? 0 : 2);
        if (withAddress) json += R"(, "image_path": "https://pictures.test/)" + NameOf(i) + R"(.png")";
        json += "}";
    }
    return json + "]}";
}

// The factory over a backend whose by-name reads wait for the test; pictures and the rest answer at once.
struct RetryPass : ::testing::Test {
    // Members are destroyed in reverse order, so the factory and the icons go before the runtime,
    // and the folder goes last.
    TestSupport::TempDir dir;
    TestSupport::BackendClientFixture backend;
    std::shared_ptr<TestSupport::HeldHttpTransport> transport =
        std::make_shared<TestSupport::HeldHttpTransport>();
    std::shared_ptr<PlayerPrefs> prefs = std::make_shared<PlayerPrefs>(dir.Path() / "prefs.sqlite");
    std::shared_ptr<ElementIconService> icons;
    std::unique_ptr<ElementFactory> factory;

    RetryPass() {
        transport->route = [](const HttpRequest& request) -> std::optional<HttpResponse> {
            // An empty result leaves the request held until the test calls AnswerOldest.
            if (request.url.find("elementsByIds") != std::string::npos) return std::nullopt;
            if (request.url.starts_with("https://pictures.test/")) {
                const auto png = EncodePng({3, 3, std::vector<std::uint8_t>(36, 90)});
                return TestSupport::Answer(200, std::string(png.begin(), png.end()));
            }
            // This also answers the configuration load that the constructor waits for; if it were
            // held, the wait below would not end.
            return TestSupport::Answer(200, R"({"categories": []})");
        };
        auto context = std::make_shared<HttpServiceContext>(transport, backend.remoteConfigService,
                                                            backend.firebaseService, backend.auth);
        context->Init();
        backend.userService->userId = "player-3";
        auto http = std::make_shared<AuthorizeHttpService>(context, backend.userService);
        auto config =
            std::make_shared<CommonConfigService>(std::make_shared<CommonBackendService>(http), prefs);
        auto init = config->Init();
        backend.runtime.RunUntil([&] { return init.IsCompleted(); });
        init.Result();
        icons = std::make_shared<ElementIconService>(config, dir.Path(), IconService::Services{transport});
        factory = std::make_unique<ElementFactory>(icons, std::make_shared<ElementsBackendService>(http),
                                                   config, prefs);
    }
    // Answered requests stay in the transport's sent list, so the count grows over the whole test.
    std::vector<std::string> AskedFor() const {
        std::vector<std::string> asked;
        for (const auto& request : transport->sent)
            if (request.url.find("elementsByIds") != std::string::npos) asked.push_back(request.url);
        return asked;
    }
    // A missing icon and the placeholder both count as having no picture.
    bool HasPicture(const std::shared_ptr<Element>& element) const {
        return element->Icon() && element->Icon() != icons->GetDefaultIcon();
    }
};

} // namespace

TEST_F(RetryPass, EveryFifteenSecondsTenQueuedElementsAreAskedForTheirPictureAddressesOnePassAtATime) {
    std::vector<std::shared_ptr<Element>> elements;
    for (int i = 0; i < 20; ++i) {
        // The record carries no picture address, so the element starts with the placeholder and
        // joins the retry queue.
        ElementDto record;
        record.elem_name = NameOf(i);
        record.rarity = "rare";
        elements.push_back(factory->GetElement(record));
        EXPECT_EQ(elements.back()->Icon(), icons->GetDefaultIcon());
    }
    ASSERT_EQ(factory->RetryQueue().size(), 20u);

    // The two steps, 14.5 and then 1 second, stop on either side of the 15 second mark.
    backend.runtime.Advance(14.5);
    EXPECT_TRUE(AskedFor().empty());
    backend.runtime.Advance(1);
    ASSERT_EQ(AskedFor().size(), 1u);
    EXPECT_NE(AskedFor()[0].find("elem_ids=e00,e01,e02,e03,e04,e05,e06,e07,e08,e09"), std::string::npos)
        << AskedFor()[0];
    EXPECT_EQ(AskedFor()[0].find("e10"), std::string::npos);

    // A tick while the pass waits starts nothing, and neither does the next period.
    factory->TimerCallback();
    backend.runtime.Advance(15);
    EXPECT_EQ(AskedFor().size(), 1u);

    transport->AnswerOldest(TestSupport::Answer(200, Records(0, 10, true)));
    // The addresses arrive with this answer, and the route then serves the pictures without
    // further help, so a short step finishes the pass.
    backend.runtime.Advance(0.1);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(HasPicture(elements[static_cast<std::size_t>(i)]), i < 10) << i;
    EXPECT_EQ(factory->RetryQueue().size(), 10u);
    EXPECT_FALSE(factory->IsRetryRunning());
    // Version 0 saves under the bare name, others under "<name>_<version>"; each record is kept.
    EXPECT_TRUE(std::filesystem::exists(icons->Store().FileOf("e00", ".png")));
    EXPECT_TRUE(std::filesystem::exists(icons->Store().FileOf("e01_2", ".png")));
    EXPECT_TRUE(prefs->HasKey(std::string(ElementFactory::ElementRecordKeyPrefix) + "e01"));

    // A failed read ends its pass without counting against the entries.
    backend.runtime.Advance(15);
    ASSERT_EQ(AskedFor().size(), 2u);
    // The ten elements that got pictures have left the queue, so the second batch begins at e10.
    EXPECT_NE(AskedFor()[1].find("elem_ids=e10,"), std::string::npos);
    transport->AnswerOldest(TestSupport::Answer(404, "{}"));
    backend.runtime.Advance(0.1);
    EXPECT_FALSE(factory->IsRetryRunning());

    // Entries answered without an address are asked again and dropped after six such passes.
    for (int pass = 1; pass <= ElementFactory::MaxEpoch; ++pass) {
        SCOPED_TRACE(pass);
        // The queue has to be whole before every pass, the last included. Had the failed read
        // counted, the entries would be gone one pass early and this would fail.
        EXPECT_EQ(factory->RetryQueue().size(), 10u);
        backend.runtime.Advance(15);
        // Each round adds exactly one read to the two already sent: 3 after the first pass, 4
        // after the second.
        ASSERT_EQ(AskedFor().size(), 2u + static_cast<std::size_t>(pass));
        transport->AnswerOldest(TestSupport::Answer(200, Records(10, 20, false)));
        backend.runtime.Advance(0.1);
    }
    EXPECT_TRUE(factory->RetryQueue().empty());
    // Dropping an entry only ends the asking; the element keeps showing no picture of its own.
    EXPECT_FALSE(HasPicture(elements[10]));
}
