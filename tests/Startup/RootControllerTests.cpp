/*
 * Checks how RootController takes screens through their lifecycle one at a time: made, run,
 * stopped, disposed. Fixture builds a mapper of FakeControllers, each of which appends its steps
 * to one shared trace, and adds the root controller to a scene on a manual clock. The tests move
 * that clock, request further screens and compare the whole trace, so a step that is missing,
 * extra or out of order fails them.
 */
#include <gtest/gtest.h>

#include "Platform/Scene/Runtime.h"
#include "Platform/Tasks/Tasks.h"
#include "Startup/RootController.h"
#include "support/LogCapture.h"

using namespace Platform;

namespace {

using Trace = std::vector<std::string>;

// A screen that records its lifecycle; Run waits a frame-time delay and may request the next screen.
class FakeController : public IController {
public:
    FakeController(std::string name, Trace& trace, RootController*& root, std::optional<ControllerMap> next,
                   bool failRun)
        : _name(std::move(name)), _trace(trace), _root(root), _next(next), _failRun(failRun) {
        _trace.push_back(_name + " made");
    }
    Task<> Run(std::any) override { return RunAsync(this); }
    Task<> Stop() override { return StopAsync(this); }
    void Dispose() override { _trace.push_back(_name + " disposed"); }

private:
    static Task<> RunAsync(FakeController* self) {
        self->_trace.push_back(self->_name + " run");
        // The request is made before the delay, while this screen is still running. If it did not
        // wait its turn, the next screen's "made" would come before this one's "run done".
        if (self->_next) self->_root->RunController(*self->_next, {});
        co_await Delay(0.5);
        if (self->_failRun) throw std::runtime_error(self->_name + " failed");
        self->_trace.push_back(self->_name + " run done");
    }
    static Task<> StopAsync(FakeController* self) {
        co_await Delay(0.25);
        self->_trace.push_back(self->_name + " stopped");
    }

    std::string _name;
    Trace& _trace;
    // A reference to the fixture's pointer, not a copy: Make fills that pointer only after
    // AddComponent returns, and the screen reads it when it runs.
    RootController*& _root;
    std::optional<ControllerMap> _next;
    bool _failRun;
};

struct Fixture {
    Runtime runtime;
    DiContainer container;
    Trace trace;
    RootController* root = nullptr;
    // Read when a screen is made; a screen without an entry gets false, since operator[] inserts
    // it.
    std::map<ControllerMap, bool> failing;

    // Maps each key of `next` to a screen that requests the paired one, or nothing for nullopt.
    // Screens that are not keys stay unmapped.
    RootController& Make(std::map<ControllerMap, std::optional<ControllerMap>> next) {
        std::map<ControllerMap, ControllerMapper::Resolver> map;
        for (auto [screen, follow] : next) {
            const auto name = "screen" + std::to_string(static_cast<int>(screen));
            map[screen] = [this, name, follow, screen](DiContainer&) {
                return std::make_shared<FakeController>(name, trace, root, follow, failing[screen]);
            };
        }
        auto& object = runtime.GetScene().CreateObject("RootController");
        root = &object.AddComponent<RootController>(
            std::make_shared<ControllerMapper>(container, std::move(map)));
        return *root;
    }
};

} // namespace

TEST(RootController, NextScreenIsMadeOnlyAfterTheCurrentOneStoppedAndWasDisposed) {
    Fixture f;
    f.Make(
        {{ControllerMap::StartGame, ControllerMap::ClassicMode}, {ControllerMap::ClassicMode, std::nullopt}});
    // Each screen takes 0.5 s to run and 0.25 s to stop, so two need about 1.5 of the 2 seconds.
    f.runtime.Advance(2);
    EXPECT_EQ(f.trace, (Trace{"screen0 made", "screen0 run", "screen0 run done", "screen0 stopped",
                              "screen0 disposed", "screen1 made", "screen1 run", "screen1 run done",
                              "screen1 stopped", "screen1 disposed"}));
}

TEST(RootController, WaitingRequestsRunTheirWholeLifecycleInTurn) {
    Fixture f;
    auto& root = f.Make({{ControllerMap::StartGame, std::nullopt},
                         {ControllerMap::ClassicMode, std::nullopt},
                         {ControllerMap::ExtraMode, std::nullopt}});
    f.runtime.Frame(0.016); // the start screen begins
    // Both requests arrive during the start screen's 0.5 s delay, so they have to queue.
    root.RunController(ControllerMap::ClassicMode, {});
    root.RunController(ControllerMap::ExtraMode, {});
    f.runtime.Advance(3);
    EXPECT_EQ(f.trace, (Trace{"screen0 made", "screen0 run", "screen0 run done", "screen0 stopped",
                              "screen0 disposed", "screen1 made", "screen1 run", "screen1 run done",
                              "screen1 stopped", "screen1 disposed", "screen2 made", "screen2 run",
                              "screen2 run done", "screen2 stopped", "screen2 disposed"}));
}

TEST(RootController, AFailureEndsOnlyItsRequestAndReleasesTheLock) {
    Fixture f;
    TestSupport::LogCapture log;
    f.failing[ControllerMap::StartGame] = true;
    auto& root =
        f.Make({{ControllerMap::StartGame, std::nullopt}, {ControllerMap::ClassicMode, std::nullopt}});
    f.runtime.Frame(0.016);
    root.RunController(ControllerMap::ExtraMode, {}); // not mapped
    root.RunController(ControllerMap::ClassicMode, {});
    f.runtime.Advance(2);
    // The failed screen leaves no "run done", "stopped" or "disposed", and the unmapped request
    // leaves nothing in the trace, yet screen1 still goes through its whole lifecycle.
    EXPECT_EQ(f.trace, (Trace{"screen0 made", "screen0 run", "screen1 made", "screen1 run",
                              "screen1 run done", "screen1 stopped", "screen1 disposed"}));
    EXPECT_TRUE(log.Contains("The task run a screen controller failed: screen0 failed"));
    EXPECT_TRUE(log.Contains("No controller is mapped for screen 2"));
}
