#pragma once
// The whole game on a manual clock: the real installers over a null renderer, a fresh data folder,
// and scripted input through the same path as the window's. A test overrides what it must with
// Rebind in `bindings` (a fake transport, a fake sound service, a fixed seed), starts at the screen
// it tests (`startAt`), puts files into the data folder before the game is built (`files`), and can
// end the run and start a second one on the same data folder (Restart), as a player who comes back.
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "LocalBackend.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/UI/InputDriver.h"
#include "Startup/GameContext.h"
#include "Startup/RootController.h"
#include "support/SceneDump.h"
#include "support/TempDir.h"

namespace TestSupport {

class GameHarness {
public:
    struct Options {
        std::string configJson = {};   // remote configuration; empty: none
        std::string settingsJson = {}; // deployment settings; empty: none
        // Start the local backend in-process on a free loopback port and point the remote
        // configuration at it ("BaseUrl", "Token"), merged into configJson's members.
        bool withBackend = false;
        // Another harness's backend to point at instead (it must outlive this harness).
        Local::LocalBackend* sharedBackend = nullptr;
        // The persistent data folder; empty: a fresh one of this harness.
        std::filesystem::path dataDir = {};
        // Run after the installers, before the container starts: Rebind replaces what they bound.
        std::function<void(Platform::DiContainer&)> bindings = {};
        // The screen the root controller runs first; none: the start screen.
        std::optional<ControllerMap> startAt = {};
        // Files written into the data folder before the game is built: path inside it, content.
        std::vector<std::pair<std::string, std::string>> files = {};
        // What draws (it must outlive the harness) and the screen's size; none: nothing is drawn.
        Platform::IRenderer* renderer = nullptr;
        Platform::Vector2 screen = {1080, 1920};
    };

    GameHarness() : GameHarness(Options{}) {}
    explicit GameHarness(const Options& options)
        : runtime(options.screen, options.renderer ? options.renderer : &renderer), _options(options) {
        _app.dataDir = _dataDir = options.dataDir.empty() ? dir.Path() / "data" : options.dataDir;
        _app.silentAudio = true;
        std::filesystem::create_directories(_app.dataDir);
        for (const auto& [path, content] : options.files) {
            std::filesystem::create_directories((_dataDir / path).parent_path());
            std::ofstream(_dataDir / path, std::ios::binary) << content;
        }
        std::string config = options.configJson;
        _calendar->clock = &runtime.GetClock();
        if (options.withBackend) config = StartBackend(config);
        if (options.sharedBackend) config = PointAt(*options.sharedBackend, config);
        if (!config.empty()) _app.configFile = Write("config.json", config);
        if (!options.settingsJson.empty()) _app.settingsFile = Write("settings.json", options.settingsJson);
        Build();
    }
    // Ends this run (its preferences saved, its scene gone) and starts the game again on the same data
    // folder, backend and bindings: what a player sees on coming back.
    void Restart() {
        EndRun();
        Build();
    }
    // The same with another player signed in on the device, as a second player on it would be.
    void RestartSignedInAs(const std::string& userId) {
        EndRun();
        SignInBeforeStart(_dataDir, userId);
        Build();
    }
    // Ends this run as a killed process would, without its closing save: the game starts again on a
    // copy of the data folder as the disk holds it at this moment (between frames).
    void RestartAfterKill() {
        const auto copy = dir.Path() / ("after-kill-" + std::to_string(++_kills));
        std::filesystem::copy(_dataDir, copy, std::filesystem::copy_options::recursive);
        EndRun();
        _app.dataDir = _dataDir = copy;
        Build();
    }
    // Members end in reverse order: the game, then the runtime (whose end unwinds every waiting
    // task and so closes the client's connections), and only then the backend.
    ~GameHarness() {
        input.reset();
        game.reset();
        const std::lock_guard lock(_calendar->mutex);
        _calendar->clock = nullptr;
    }

    // Frames of 1/60 s on the manual clock. While requests are in flight each frame first waits a
    // little for the loopback server, so answers arrive within a few frames whatever the machine.
    void Step() {
        auto& http = *game->Platform().http;
        if (http.InFlight() > 0) http.WaitForActivity(std::chrono::milliseconds(20));
        runtime.Advance(1.0 / runtime.TargetFrameRate());
    }
    // Like Advance, but before each frame every request in flight, and every one its answer starts,
    // is carried to its answer (a second at most): the same frames whatever the machine's load, for
    // tests that compare pictures. Answers that chain land on one frame.
    void Settle(double seconds) {
        auto& http = *game->Platform().http;
        const auto frames = static_cast<long>(std::ceil(seconds * runtime.TargetFrameRate() - 1e-9));
        for (long i = 0; i < frames; ++i) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            while (http.InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
                http.WaitForActivity(std::chrono::milliseconds(20));
                http.Pump();
            }
            runtime.Advance(1.0 / runtime.TargetFrameRate());
        }
    }
    void Advance(double seconds) {
        const auto frames = static_cast<long>(std::ceil(seconds * runtime.TargetFrameRate() - 1e-9));
        for (long i = 0; i < frames; ++i)
            Step();
    }
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds = 30) {
        for (double t = 0; t <= maxSeconds; t += 1.0 / runtime.TargetFrameRate()) {
            if (predicate()) return true;
            Step();
        }
        return predicate();
    }
    // An object by its path from a root, e.g. "RootCanvas/Popups/ShopPopup".
    Platform::SceneObject* Find(const std::string& path) { return runtime.GetScene().Find(path); }
    template <class T> T* Find(const std::string& path) {
        auto* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    void Tap(const Platform::SceneObject& object) { input->Tap(object); }
    // Taps the object at the path; fails the test, showing the scene, when there is none.
    bool Tap(const std::string& path) {
        auto* object = Find(path);
        if (!object) {
            ADD_FAILURE() << "Nothing to tap at " << path << "; the scene:\n"
                          << DumpScene(runtime.GetScene());
            return false;
        }
        input->Tap(*object);
        return true;
    }
    std::string Dump() { return DumpScene(runtime.GetScene()); }
    // Taps the object at `path` when it is there and active; true when it tapped.
    bool TapIfShown(const std::string& path) {
        auto* object = Find(path);
        if (!object || !object->activeInHierarchy()) return false;
        Tap(*object);
        return true;
    }
    // Leaves `userId` signed in (a guest) in the data folder, as an earlier run would have.
    static void SignInBeforeStart(const std::filesystem::path& dataDir, const std::string& userId) {
        std::filesystem::create_directories(dataDir / "firebase");
        const nlohmann::json state = {{"current", userId},
                                      {"accounts",
                                       {{{"uid", userId},
                                         {"displayName", ""},
                                         {"anonymous", true},
                                         {"providers", nlohmann::json::array()}}}},
                                      {"identities", nlohmann::json::object()}};
        std::ofstream(dataDir / "firebase" / "auth.json") << state.dump();
    }
    // One frame of a player who signs in as a guest and accepts the privacy policy when asked.
    void PlayAsGuest() {
        TapIfShown("RootCanvas/Popups/RegistrationPopup/Panel/AnonymousSignUpButton") ||
            TapIfShown("RootCanvas/Popups/PrivacyPolicyPopup/Panel/AcceptButton");
        Step();
    }
    Platform::DiContainer& Container() { return game->Container(); }
    const std::filesystem::path DataDir() const { return _dataDir; }

    TempDir dir;
    std::unique_ptr<Local::LocalBackend> backend;
    Platform::NullRenderer renderer;
    Platform::Runtime runtime;
    std::unique_ptr<GameContext> game;
    std::unique_ptr<Platform::InputDriver> input;

private:
    static constexpr const char* BackendCredential = "dGVzdDp0ZXN0LWNyZWRlbnRpYWw=";

    std::string StartBackend(const std::string& configJson) {
        Local::LocalBackend::Options options;
        options.credential = BackendCredential;
        options.dataFile = (dir.Path() / "backend.sqlite").string();
        // The runtime's calendar, so a test moves the server's time with its frames.
        options.now = [calendar = _calendar] {
            const std::lock_guard lock(calendar->mutex);
            return calendar->clock ? Platform::DateTime::FromSystemClock(calendar->clock->CalendarNow())
                                   : Platform::DateTime::UtcNow();
        };
        backend = std::make_unique<Local::LocalBackend>(options);
        backend->Start();
        return PointAt(*backend, configJson);
    }
    static std::string PointAt(const Local::LocalBackend& server, const std::string& configJson) {
        auto config = configJson.empty() ? nlohmann::json::object() : nlohmann::json::parse(configJson);
        config["BaseUrl"] = server.BaseUrl();
        config["Token"] = BackendCredential;
        return config.dump();
    }

    void EndRun() {
        input.reset();
        game.reset();
        auto& scene = runtime.GetScene();
        while (!scene.Roots().empty())
            scene.DestroyImmediate(*scene.Roots().back());
    }
    void Build() {
        auto bindings = [this](Platform::DiContainer& c) {
            if (_options.startAt)
                c.Rebind<FirstScreen>().FromInstance(
                    std::make_shared<FirstScreen>(FirstScreen{*_options.startAt}));
            if (_options.bindings) _options.bindings(c);
        };
        game = std::make_unique<GameContext>(runtime, _app, bindings);
        input = std::make_unique<Platform::InputDriver>(runtime, game->Platform().ui->Input());
    }

    // The runtime's clock for the backend's thread, until the runtime goes.
    struct CalendarLink {
        std::mutex mutex;
        const Platform::Clock* clock = nullptr;
    };
    std::shared_ptr<CalendarLink> _calendar = std::make_shared<CalendarLink>();
    Options _options;
    AppOptions _app;
    std::filesystem::path _dataDir;
    int _kills = 0;

    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = dir.Path() / name;
        std::ofstream(path) << text;
        return path;
    }
};

} // namespace TestSupport
