/*
 * Checks when the connection monitor calls the game offline or online, which address it asks next
 * and what it does to popups. Requests are real HTTP over loopback, to two switchable probe sites
 * or to the local backend, while game time moves by hand. Answers reach the monitor when a frame
 * pumps the client, so nothing changes between calls to Run. A test sets the sites, starts the
 * monitor, runs some seconds and then reads the hit counts, the online flag and the list of opened
 * popups.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "Core/UI/NetworkManager/NetworkManager.h"
#include "Core/UI/Popup/PopupTemplate.h"
#include "LocalBackend.h"
#include "Platform/Http/HttpClient.h"
#include "Service/Config/DeploymentSettings.h"
#include "support/HttpTestServer.h"
#include "support/PopupTestScene.h"

using namespace Platform;

namespace {

// Some other popup that can show over the offline one.
class CoverPopup : public BasePopup {
public:
    static Template MakeTemplate() {
        return [](RectTransform* parent, DiContainer&) -> SceneObject* {
            auto& root = PopupTemplate::MakeRoot(parent, "CoverPopup");
            root.AddComponent<CoverPopup>();
            PopupTemplate::MakePanel(root);
            return &root;
        };
    }
};

// Two probe sites whose answers a test switches between reachable (200) and not (503).
struct Probes {
    // Atomic because the server's handlers run on its own threads while the test reads and flips
    // these.
    std::atomic<bool> aUp{true}, bUp{true};
    std::atomic<int> aHits{0}, bHits{0};
    // Declared after the flags and counters its handlers use, so those exist before the server
    // starts and outlast it. The handlers capture `this`, so a Probes object must not move.
    TestSupport::HttpTestServer server{[this](httplib::Server& s) {
        s.Get("/a", [this](const httplib::Request&, httplib::Response& r) {
            // Counted before the status is chosen, so refused probes count as hits too.
            ++aHits;
            r.status = aUp ? 200 : 503;
        });
        s.Get("/b", [this](const httplib::Request&, httplib::Response& r) {
            ++bHits;
            r.status = bUp ? 200 : 503;
        });
    }};
};

struct Fixture : TestSupport::PopupTestScene {
    // Without addresses the monitor watches the two probe sites above.
    explicit Fixture(std::vector<std::string> addresses = {}) {
        pump = runtime.AddPhaseHandler(FramePhase::Http, [this](float) { http->Pump(); });
        // The order matters: /a is the first site of a pass and /b is the fallback.
        if (addresses.empty()) addresses = {probes.server.Url("/a"), probes.server.Url("/b")};
        monitor = std::make_shared<NetworkManager>(hub, http, std::move(addresses));
    }
    // The monitor goes first, while the client and the scene it uses are still there. The handler
    // must then be removed, because the runtime belongs to the base and outlives `http`, which the
    // handler reads.
    ~Fixture() {
        monitor.reset();
        runtime.RemovePhaseHandler(pump);
    }
    // Frames of 1/60 s; while a probe is in flight each first waits a little for the loopback answer.
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so 11 s is 660 frames even if the product
        // falls slightly short.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            // Game time runs faster than real time here. Without this wait, seconds of frames
            // could pass before a loopback answer arrived, and the hit counts would depend on the
            // machine.
            if (http->InFlight() > 0) http->WaitForActivity(std::chrono::milliseconds(20));
            Frame();
        }
    }

    Probes probes;
    std::shared_ptr<HttpClient> http = std::make_shared<HttpClient>();
    std::uint64_t pump = 0;
    std::shared_ptr<NetworkManager> monitor;
};

} // namespace

TEST(NetworkManager, AfterTheFirstSiteFailsOnceOnlyTheSecondIsAskedWhileItAnswers) {
    Fixture f;
    f.probes.aUp = false;
    f.monitor->CheckInternetConnection();
    f.Run(11);
    // One hit in 11 s means the later passes began at the second site.
    EXPECT_EQ(f.probes.aHits, 1);
    EXPECT_GE(f.probes.bHits, 3);
    EXPECT_TRUE(f.monitor->IsOnline());
    EXPECT_TRUE(f.opened.empty());
}

TEST(NetworkManager, ASingleFailureOfTheSiteInUseGoesOfflineWithoutTryingTheFirstAgain) {
    Fixture f;
    f.probes.aUp = false;
    f.monitor->CheckInternetConnection();
    f.Run(1);
    // The monitor has settled on the second site by now, so this takes away the site in use.
    f.probes.bUp = false;
    f.Run(5);
    EXPECT_FALSE(f.monitor->IsOnline());
    EXPECT_EQ(f.probes.aHits, 1) << "the pass that went offline started at the second site";
    EXPECT_EQ(f.opened, (std::vector<std::string>{"OfflinePopup"}));
    f.Run(5);
    EXPECT_EQ(f.probes.aHits, 2) << "the next pass starts at the first site again";
}

TEST(NetworkManager, TheOfflinePopupOpensOncePerLossAndTheReturnClosesWhateverIsCurrent) {
    Fixture f;
    f.probes.aUp = false;
    f.probes.bUp = false;
    f.monitor->CheckInternetConnection();
    f.Run(1);
    EXPECT_FALSE(f.monitor->IsOnline());
    EXPECT_EQ(f.opened, (std::vector<std::string>{"OfflinePopup"}));
    // An ObjectRef turns false once its object is destroyed, which lets the end of the test tell
    // which popup was closed.
    ObjectRef<BasePopup> offline = f.hub->CurrentPopup;
    f.Run(16);
    EXPECT_EQ(f.opened.size(), 1u) << "no second popup while the connection stays down";
    // Probing goes on while offline, or the return could not be noticed.
    EXPECT_GE(f.probes.aHits, 4);

    BasePopupFactory<CoverPopup> cover(f.container, CoverPopup::MakeTemplate());
    f.hub->CreateAndOpenPopup(cover); // another popup shows on top when the line returns
    ObjectRef<BasePopup> top = f.hub->CurrentPopup;
    f.probes.aUp = true;
    f.Run(6);
    EXPECT_TRUE(f.monitor->IsOnline());
    EXPECT_FALSE(top);
    EXPECT_TRUE(offline) << "only the current popup is closed";
}

TEST(NetworkManager, ProbesComeFromTheSettingsOrElseTheBackendAddress) {
    DeploymentSettings settings;
    EXPECT_TRUE(NetworkManager::ProbeAddresses(settings).empty());
    settings.BaseUrl = "http://127.0.0.1:8080/";
    EXPECT_EQ(NetworkManager::ProbeAddresses(settings), (std::vector<std::string>{"http://127.0.0.1:8080/"}));
    // An explicit list replaces the base address rather than adding to it: two probes are
    // expected, not three.
    settings.ConnectivityProbes = {"http://a/", "http://b/"};
    EXPECT_EQ(NetworkManager::ProbeAddresses(settings), settings.ConnectivityProbes);
}

TEST(NetworkManager, TheLocalBackendsProbeAnswersWithoutTheCredentialWhereItsBaseAddressDoesNot) {
    Local::LocalBackend::Options options;
    options.credential = "monitor-test-credential";
    Local::LocalBackend backend(options);
    backend.Start();
    struct Case {
        std::string probe;
        bool online;
    };
    // The base address already ends in a slash, so "health" is appended directly.
    const Case cases[] = {{backend.BaseUrl() + "health", true}, {backend.BaseUrl(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.probe);
        // A fresh monitor with a single address, so there is no second site to hide a refusal.
        Fixture f({c.probe});
        f.monitor->CheckInternetConnection();
        f.Run(11);
        EXPECT_EQ(f.monitor->IsOnline(), c.online);
        // Online means no popup was opened and offline means one was, so the one flag serves both
        // checks.
        EXPECT_EQ(f.opened.empty(), c.online);
    }
}
