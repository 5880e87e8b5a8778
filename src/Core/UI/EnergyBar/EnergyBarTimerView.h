#pragma once
// The energy bar's refill countdown: a label "m:ss" over a slider that runs down one second at a
// time. A periodic timer of one second of real time, started when the view awakes and never ended,
// drives it; each tick counts down while the countdown runs and raises TimerElapsed at zero, which
// stops it. The countdown starts stopped (and hidden); RunTimer starts only a stopped one.
#include <functional>
#include <memory>
#include <string>

#include "Platform/Events/Event.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

namespace Platform {
class SceneObject;
class Slider;
class Text;
} // namespace Platform

class EnergyBarTimerView : public Platform::Component {
public:
    static constexpr double Period = 1; // seconds of real time
    // The slider's run of one tick: a hair under the period, so that on the frame of the next tick
    // the animation has ended first, whatever the rounding of frame and real time.
    static constexpr float SlideDuration = 0.999f;

    // Set by the template.
    Platform::ObjectRef<Platform::Slider> slider;
    Platform::ObjectRef<Platform::Text> text;

    // Raised when a countdown reaches zero.
    Platform::Event<> TimerElapsed;

    // Starts a stopped countdown from `seconds` and shows the view; a running one goes on unchanged.
    // A countdown of no seconds does not start.
    void RunTimer(int seconds);
    // Hides the view and stops the countdown.
    void StopTimer();
    bool IsTimerRunning() const { return !_stopTimer; }
    int CurrentSeconds() const { return _currentSeconds; }

    // "{minutes}:{seconds, two digits}".
    static std::string Format(int seconds);

    // The countdown under `parent`: the label over a thin slider.
    static EnergyBarTimerView& Build(Platform::SceneObject& parent);

protected:
    void Awake() override;

private:
    Platform::Task<> RunPeriodically();
    Platform::Task<> Tick();
    void ShowSeconds();

    int _currentSeconds = 0;
    bool _stopTimer = true;
    std::shared_ptr<Platform::CancellationTokenSource> _cancellationTokenSource;
};
