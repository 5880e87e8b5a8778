/*
 * Runs the countdown on two levels: an endless loop keeps the one-second rhythm, and each beat
 * starts a separate tick that takes one second off, slides the bar and then updates the label.
 * RunTimer and StopTimer only change the state the ticks read, so a beat during a stopped
 * countdown does nothing. Ticks can overlap for a moment, and the shared cancellation source lets
 * a new one cut the slide of the one before.
 */
#include "Core/UI/EnergyBar/EnergyBarTimerView.h"

#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"

using namespace Platform;

void EnergyBarTimerView::Awake() {
    Tasks().Start(RunPeriodically(), "energy refill timer");
}

Task<> EnergyBarTimerView::RunPeriodically() {
    double due = Scheduler::Current().RealTime();
    for (;;) {
        const double now = Scheduler::Current().RealTime();
        // A long stall (a stopped window, say) restarts the rhythm instead of catching up.
        due = due + Period < now ? now : due + Period;
        // Waits for the planned moment, not a fixed second, so small delays do not add up: with
        // due at 10 and now at 10.02, due becomes 11 and the wait is 0.98 s.
        co_await DelayRealtime(due - now, Tasks().Token());
        // Started, not awaited, because a tick's slide lasts nearly the whole period.
        Tasks().Start(Tick(), "energy refill tick");
    }
}

void EnergyBarTimerView::RunTimer(int seconds) {
    if (!_stopTimer || seconds <= 0) return;
    Object().SetActive(true);
    _stopTimer = false;
    _currentSeconds = seconds;
    if (Slider* bar = slider.Get()) {
        bar->maxValue = static_cast<float>(seconds);
        bar->SetValueWithoutNotify(static_cast<float>(seconds));
    }
    ShowSeconds();
}

void EnergyBarTimerView::StopTimer() {
    Object().SetActive(false);
    _stopTimer = true;
}

Task<> EnergyBarTimerView::Tick() {
    // At zero the tick that got there is about to raise TimerElapsed.
    if (_stopTimer || _currentSeconds <= 0) co_return;
    // Taken off before the slide, which therefore runs towards the new value; the label follows
    // when it ends.
    --_currentSeconds;
    // The previous tick's animation ends where it is and that tick goes on to its last step.
    if (auto previous = std::exchange(_cancellationTokenSource, nullptr)) {
        previous->Cancel();
        previous->Dispose();
    }
    _cancellationTokenSource = std::make_shared<CancellationTokenSource>();
    Slider* bar = slider.Get();
    TweenManager* tweens = SceneTweens::Find(Object());
    if (bar && tweens) {
        auto run = SceneTweens::To<float>(
            *tweens, *this, bar, [bar] { return bar->Value(); },
            [bar](float value) { bar->SetValueWithoutNotify(value); }, static_cast<float>(_currentSeconds),
            SlideDuration);
        run.SetEase(Ease::Linear).SetLink(_cancellationTokenSource->Token());
        co_await run.AwaitCompletion();
    }
    // Sets the exact value, as a cut slide stops midway, and looks the slider up again because it
    // may have gone during the wait.
    if (Slider* shown = slider.Get()) shown->SetValueWithoutNotify(static_cast<float>(_currentSeconds));
    ShowSeconds();
    // A countdown stopped meanwhile (a pause, the maximum reached) does not elapse.
    if (_currentSeconds <= 0 && !_stopTimer) {
        // Set before the event: RunTimer ignores a running countdown, so a handler could not
        // restart it otherwise.
        _stopTimer = true;
        TimerElapsed.Invoke();
    }
}

void EnergyBarTimerView::ShowSeconds() {
    if (Text* label = text.Get()) label->text = Format(_currentSeconds);
}

// Minutes are not split into hours: 65 gives "1:05" and 3600 gives "60:00".
std::string EnergyBarTimerView::Format(int seconds) {
    const int remainder = seconds % 60;
    std::string text = std::to_string(seconds / 60) + ":";
    if (remainder >= 0 && remainder < 10) text += "0";
    return text + std::to_string(remainder);
}

EnergyBarTimerView& EnergyBarTimerView::Build(SceneObject& parent) {
    auto& root = TemplateKit::Stretched(parent, "EnergyBarTimerView");
    auto& view = root.AddComponent<EnergyBarTimerView>();

    auto& track = TemplateKit::Anchored(root, "Slider", {0.5f, 0}, {0, 0}, {0, 6});
    {
        auto& t = track.Transform();
        t.anchorMin = {0, 0};
        t.anchorMax = {1, 0};
        t.sizeDelta = {0, 6};
    }
    TemplateKit::Rounded(track, Theme::Field, 3);
    auto& fill = TemplateKit::Stretched(track, "Fill");
    TemplateKit::Rounded(fill, Theme::TextDim, 3);
    auto& bar = track.AddComponent<Slider>();
    bar.fillRect = &fill;
    bar.interactable = false;
    bar.maxValue = 1;
    view.slider = &bar;

    auto& label = TemplateKit::Label(TemplateKit::Row(root, "Text", 0, 48), Format(0), 26, Theme::TextDim,
                                     TextAnchor::MiddleRight);
    view.text = &label;
    // Hidden to match _stopTimer, which starts as true.
    root.SetActive(false);
    return view;
}
