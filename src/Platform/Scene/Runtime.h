#pragma once
// The frame loop. One frame runs, in order:
//   Input (queued pointer and key events), Update (components), Tweens, Tasks (due waits),
//   Http (finished requests), Destroy (objects ended this frame), the scene systems' pass (layout),
//   Draw, EndOfFrame (waits for the end of the frame, screen captures).
// The window drives it with the real clock at the target frame rate; tests use a manual clock and
// Advance, which steps whole frames of 1 / target frame rate.
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Platform/Scene/ApplicationEvents.h"
#include "Platform/Scene/Clock.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Tasks/Scheduler.h"
#include "Platform/Time/CalendarSource.h"

namespace Platform {

class IRenderer;

enum class FramePhase { Input, Update, Tweens, Tasks, Http, Destroy, Draw, EndOfFrame };

class Runtime {
public:
    using PhaseHandler = std::function<void(float dt)>;

    // A null renderer draws nothing; the clock defaults to a manual one.
    explicit Runtime(Vector2 screenSize = {1080, 1920}, IRenderer* renderer = nullptr,
                     std::unique_ptr<Clock> clock = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Scene& GetScene() { return _scene; }

    // Engine services that belong to this frame loop (tweens, input, HTTP, ...), one per type.
    template <class T> void SetService(std::shared_ptr<T> service) {
        _services[typeid(T)] = std::move(service);
    }
    template <class T> T* GetService() const {
        auto it = _services.find(typeid(T));
        return it == _services.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    Scheduler& Tasks() { return _scheduler; }
    ApplicationEvents& Application() { return _application; }
    IRenderer* Renderer() const { return _renderer; }
    void SetRenderer(IRenderer* renderer) { _renderer = renderer; }
    const Clock& GetClock() const { return *_clock; }
    // Non-null when the runtime was made with a manual clock.
    ManualClock* Manual() { return dynamic_cast<ManualClock*>(_clock.get()); }

    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps > 0 ? fps : 60; }
    Color ClearColor = Color::Black();

    // Adds work to a phase after the handlers already there. Returns an id for RemovePhaseHandler.
    std::uint64_t AddPhaseHandler(FramePhase phase, PhaseHandler handler);
    void RemovePhaseHandler(std::uint64_t id);

    // Runs one frame of dt seconds of frame time (clamped to MaxFrameTime).
    void Frame(double dt);
    // Manual clock only: runs ceil(seconds * target frame rate) frames, advancing the clock each time.
    // The calendar (DateTime::UtcNow) moves with it.
    void Advance(double seconds);
    // Manual clock only: runs frames until the predicate holds or maxSeconds pass; returns whether it held.
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds = 30);
    std::uint64_t FrameCount() const { return _scheduler.FrameCount(); }

    void Raise(ApplicationEvent event) { _application.Raise(event); }
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    static constexpr double MaxFrameTime = 0.1;

private:
    void RunPhase(FramePhase phase, float dt);

    Scheduler _scheduler;
    std::unique_ptr<Clock> _clock;
    CalendarSource _calendar{[this] { return _clock->CalendarNow(); }};
    Scene _scene;
    ApplicationEvents _application;
    IRenderer* _renderer;
    int _targetFrameRate = 60;
    bool _quitRequested = false;
    std::uint64_t _nextHandlerId = 0;
    struct Handler {
        std::uint64_t id;
        FramePhase phase;
        PhaseHandler run;
    };
    std::vector<Handler> _handlers;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _services;
};

} // namespace Platform
