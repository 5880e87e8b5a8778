/*
 * Drives the start-up loading loop with scripted steps on a manual clock and checks step order,
 * retries, cancellation and the hand-over to the next screen. ScriptedController keeps the step
 * names its base class registers but swaps what each one does, and Fixture joins it to a start
 * view whose texts it samples every frame. A test calls Run, holds on to the returned task,
 * advances frames and then asserts on the recorded attempts, texts and root requests.
 */
#include <gtest/gtest.h>

#include <map>

#include "Modules/StartGame/StartGameController.h"
#include "Platform/Tasks/Tasks.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "StartGameFixture.h"
#include "support/LogCapture.h"

using namespace Platform;
using TestSupport::StartGameFixture;

namespace {

class RecordingRootController : public IRootController {
public:
    // Nothing is started here, so a hand-over shows up purely as one more entry in the list.
    void RunController(ControllerMap controllerMap, std::any) override { requested.push_back(controllerMap); }
    std::vector<ControllerMap> requested;
};

// Fail and Cancelled report through the returned task, while ThrowTwiceThenSucceed throws out of
// the call itself before there is a task. The loading loop has to cope with both routes.
enum class Behaviour { Succeed, Fail, ThrowTwiceThenSucceed, TakeASecond, Cancelled };

// The controller with steps of its own: the real step names, each behaving as the test says and
// recording when each attempt starts.
class ScriptedController : public StartGameController {
public:
    ScriptedController(StartGameUIView* view, std::shared_ptr<IRootController> root,
                       std::map<std::string, Behaviour> behaviours, Runtime& runtime)
        : StartGameController(view, std::move(root), nullptr), _behaviours(std::move(behaviours)),
          _runtime(runtime) {}

    void RegisterCommands() override {
        // The base class has to fill _commands first, since the loop below only replaces entries
        // that exist.
        StartGameController::RegisterCommands();
        // Only the callables change, so names and order stay those of the base class. The lambda
        // copies name but holds a raw this, so a command must not be called once the controller is
        // gone.
        for (auto& [name, command] : _commands)
            command = [this, name] { return Attempt(name); };
    }

    // Frame times in seconds, by step name. Tests read it with operator[], which adds an empty
    // list for a step that never started, so empty() works as the check for that.
    std::map<std::string, std::vector<double>> attempts;

private:
    static Task<> FailNow() {
        throw std::runtime_error("step failed");
        // This line is never reached, but its presence makes the function a coroutine, so the
        // exception ends up in the returned task instead of leaving the call.
        co_return;
    }
    static Task<> TakeASecond() { co_await Delay(1); }
    static Task<> CancelNow() {
        throw OperationCanceledException();
        co_return;
    }

    // A plain function, not a coroutine: a throw in its own body reaches the caller directly, and
    // the tasks it returns come from the helpers above.
    Task<> Attempt(const std::string& name) {
        auto& times = attempts[name];
        // Recorded before the behaviour is chosen, so attempts that throw are counted too and
        // times.size() includes the current one.
        times.push_back(_runtime.Tasks().FrameTime());
        const auto it = _behaviours.find(name);
        // A step the test does not mention succeeds at once, so a script lists just the
        // exceptions.
        switch (it == _behaviours.end() ? Behaviour::Succeed : it->second) {
        case Behaviour::Succeed:
            return CompletedTask();
        case Behaviour::Fail:
            return FailNow();
        case Behaviour::ThrowTwiceThenSucceed:
            // The size is 1 and 2 on the first two attempts, which throw; on the third it is 3 and
            // the step succeeds.
            if (times.size() <= 2) throw std::runtime_error("step could not start");
            return CompletedTask();
        case Behaviour::TakeASecond:
            return TakeASecond();
        case Behaviour::Cancelled:
            return CancelNow();
        }
        return CompletedTask();
    }

    std::map<std::string, Behaviour> _behaviours;
    // Refers to the runtime in the fixture's base class, which is built before the controller and
    // destroyed after the fixture's own reference to it.
    Runtime& _runtime;
};

struct Fixture : StartGameFixture {
    explicit Fixture(std::map<std::string, Behaviour> behaviours = {}) {
        // Default member initialisers run before this body, so root is already set although it is
        // declared further down.
        controller = std::make_shared<ScriptedController>(&MakeView(), root, std::move(behaviours), runtime);
    }
    // Runs frames until loading is done, noting each new step text and percentage.
    void RunLoading(double maxSeconds = 60) {
        // The time limit keeps a load that never finishes from hanging the test: 60 seconds is
        // about 3600 passes, after which the caller's assertions see the missing text.
        for (double t = 0; t < maxSeconds && view->progressText->text != StartGameUIView::TapToContinueText;
             t += 1.0 / 60) {
            Frame();
            Note(texts, view->progressText->text);
            Note(percentages, view->progressValue->text);
        }
    }
    // Drops repeats only when they are adjacent: 11, 11, 22, 11 is kept as 11, 22, 11.
    static void Note(std::vector<std::string>& seen, const std::string& value) {
        if (seen.empty() || seen.back() != value) seen.push_back(value);
    }

    std::shared_ptr<RecordingRootController> root = std::make_shared<RecordingRootController>();
    std::shared_ptr<ScriptedController> controller;
    std::vector<std::string> texts;
    std::vector<std::string> percentages;
};

} // namespace

TEST(StartGameController, TheNineStepsRunInTheirOrder) {
    // Null collaborators are enough because the commands are listed here and not called.
    StartGameController controller(nullptr, nullptr, nullptr);
    controller.RegisterCommands();
    std::vector<std::string> names;
    for (const auto& [name, command] : controller.Commands())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Sounds", "Auth", "Config", "Internet", "User", "Elements",
                                               "Services", "Leaderboards", "Achievements"}));
}

TEST(StartGameController, AllStepsSucceedingShowEachNameTheFullBarAndThenTapToContinue) {
    Fixture f;
    auto run = f.controller->Run({});
    f.RunLoading();
    EXPECT_EQ(f.texts, (std::vector<std::string>{"Loading: Sounds", "Loading: Auth", "Loading: Config",
                                                 "Loading: Internet", "Loading: User", "Loading: Elements",
                                                 "Loading: Services", "Loading: Leaderboards",
                                                 "Loading: Achievements", "Tap to continue"}));
    std::vector<std::string> stepEnds;
    // These are k * 100 / 9 for k from 1 to 9 with the fraction dropped: 6 gives 66 and 8 gives
    // 88. They are searched for one by one because values between them may be recorded while the
    // bar moves.
    for (const char* p : {"11", "22", "33", "44", "55", "66", "77", "88", "100"})
        if (std::find(f.percentages.begin(), f.percentages.end(), p) != f.percentages.end())
            stepEnds.push_back(p);
    EXPECT_EQ(stepEnds.size(), 9u);
    EXPECT_EQ(f.percentages.back(), "100");
    EXPECT_FLOAT_EQ(f.view->progressBar->fillAmount, 1);
    EXPECT_NEAR(f.Now(), 9 * StartGameUIView::ProgressDuration, 0.1) << "each step waits for its bar";
    EXPECT_EQ(f.runtime.TargetFrameRate(), 60);
    f.Advance(0.6);
    EXPECT_FLOAT_EQ(f.view->progressBarCanvasGroup->alpha, 0) << "the bar fades out while it waits";
    EXPECT_FALSE(run.IsCompleted());
}

TEST(StartGameController, AStepThatAlwaysFailsIsTriedSixTimesWithFivePausesAndTheBarStillAdvances) {
    TestSupport::LogCapture log;
    Fixture f({{"Auth", Behaviour::Fail}});
    auto run = f.controller->Run({});
    f.RunLoading();
    // References into a std::map survive later insertions, so looking up Config below does not
    // disturb this one.
    const auto& auth = f.controller->attempts["Auth"];
    ASSERT_EQ(auth.size(), 6u);
    const double start = auth[0];
    std::vector<double> offsets;
    for (double t : auth)
        offsets.push_back(std::round((t - start) * 10) / 10);
    // The second attempt follows at once and each later one comes a second after the last. That
    // makes four pauses between attempts, and the fifth shows in Config starting at 5.
    EXPECT_EQ(offsets, (std::vector<double>{0, 0, 1, 2, 3, 4}));
    ASSERT_EQ(f.controller->attempts["Config"].size(), 1u);
    EXPECT_NEAR(f.controller->attempts["Config"][0] - start, 5, 1.5 / 60) << "a pause before giving up too";
    EXPECT_TRUE(log.Contains("Loading step Auth was given up after 6 attempts"));
    EXPECT_EQ(f.texts.back(), "Tap to continue");
    EXPECT_EQ(f.percentages.back(), "100");
}

TEST(StartGameController, AStepThatThrowsWhileStartingCountsAsAFailedAttempt) {
    Fixture f({{"Internet", Behaviour::ThrowTwiceThenSucceed}});
    auto run = f.controller->Run({});
    f.RunLoading();
    const auto& internet = f.controller->attempts["Internet"];
    ASSERT_EQ(internet.size(), 3u);
    // The spacing matches that of a failed task: the first retry falls in the same frame and only
    // the next one waits a second.
    EXPECT_DOUBLE_EQ(internet[1], internet[0]);
    EXPECT_NEAR(internet[2] - internet[0], 1, 1.5 / 60);
    EXPECT_EQ(f.controller->attempts["User"].size(), 1u);
}

TEST(StartGameController, ACancelledStepEndsTheRunQuietlyWithoutAnotherAttempt) {
    TestSupport::LogCapture log;
    Fixture f({{"Config", Behaviour::Cancelled}});
    auto run = f.controller->Run({});
    // The final text is not expected, so this runs to its limit. Ten seconds outlasts the five
    // seconds of retry pauses, so another attempt would have been seen.
    f.RunLoading(10);
    EXPECT_EQ(f.controller->attempts["Config"].size(), 1u);
    EXPECT_TRUE(f.controller->attempts["Internet"].empty()) << "loading ends with the screen";
    ASSERT_TRUE(run.IsCompleted());
    // The cancellation itself is the outcome of the run, so whoever reads the result must expect
    // the exception.
    EXPECT_THROW(run.Result(), OperationCanceledException);
    EXPECT_FALSE(log.Contains("Loading step Config failed"));
    EXPECT_TRUE(f.root->requested.empty());
}

TEST(StartGameController, TheScreenGoingAwayWhileItsBarFillsStartsNoFurtherStep) {
    TestSupport::LogCapture log;
    Fixture f;
    auto run = f.controller->Run({});
    // One frame is enough to start the first step while its bar is still filling.
    f.Frame();
    // From here on f.view must not be used; the checks below rely on the controller and the run
    // alone.
    f.view->Object().Destroy();
    f.Advance(1);
    EXPECT_EQ(f.controller->attempts["Sounds"].size(), 1u);
    EXPECT_TRUE(f.controller->attempts["Auth"].empty()) << "loading ends with the screen";
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_THROW(run.Result(), OperationCanceledException);
    EXPECT_FALSE(log.Contains("Unobserved task error"));
}

TEST(StartGameController, OnlyATapAfterLoadingHandsOverToTheMainScreen) {
    // Two steps of a second each keep the loading busy when the early tap comes at half a second.
    Fixture f({{"Sounds", Behaviour::TakeASecond}, {"Auth", Behaviour::TakeASecond}});
    auto run = f.controller->Run({});
    f.Advance(0.5);
    f.input.Tap(f.view->continueButton->Object());
    f.RunLoading();
    EXPECT_EQ(f.texts.back(), "Tap to continue");
    f.Advance(1);
    EXPECT_FALSE(run.IsCompleted()) << "the early tap was not kept";
    EXPECT_TRUE(f.root->requested.empty());

    f.input.Tap(f.view->continueButton->Object());
    // No frame runs between the tap and this check, so the tap has to complete the run directly.
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_EQ(f.root->requested, (std::vector<ControllerMap>{ControllerMap::ClassicMode}));

    // The raw f.view would dangle once the view is destroyed, whereas this reference can be tested
    // afterwards.
    ObjectRef<StartGameUIView> view(f.view);
    auto stop = f.controller->Stop();
    f.Advance(0.3);
    EXPECT_TRUE(stop.IsCompleted());
    // Stopping only deactivates the view. It still exists here, and is gone a frame after Dispose.
    EXPECT_FALSE(view->Object().activeSelf());
    f.controller->Dispose();
    f.Frame();
    EXPECT_FALSE(view);
}
