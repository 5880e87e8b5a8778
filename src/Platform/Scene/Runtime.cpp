/*
 * Runs the frame loop over a scene, a scheduler and handlers registered per phase. Frame takes one
 * step through the phases in a fixed order; Advance and RunUntil move a manual clock and call
 * Frame for each step, so waits see the clock already advanced.
 */
#include "Platform/Scene/Runtime.h"

#include <algorithm>
#include <cmath>

#include "Platform/Log/Log.h"
#include "Platform/Render/FrameSignature.h"
#include "Platform/Render/IRenderer.h"

namespace Platform {

Runtime::Runtime(Vector2 screenSize, IRenderer* renderer, std::unique_ptr<Clock> clock)
    : _clock(clock ? std::move(clock) : std::make_unique<ManualClock>()), _scene(screenSize),
      _renderer(renderer) {
    _scene.SetRuntime(this);
}

Runtime::~Runtime() {
    // Objects go before the scheduler so their OnDestroy hooks may still cancel waits.
    while (!_scene.Roots().empty())
        _scene.DestroyImmediate(*_scene.Roots().back());
    // Services outlast the objects, whose OnDestroy hooks may still look them up.
    _services.clear();
}

std::uint64_t Runtime::AddPhaseHandler(FramePhase phase, PhaseHandler handler) {
    _handlers.push_back({++_nextHandlerId, phase, std::move(handler)});
    return _nextHandlerId;
}

void Runtime::RemovePhaseHandler(std::uint64_t id) {
    std::erase_if(_handlers, [id](const Handler& h) { return h.id == id; });
}

void Runtime::RunPhase(FramePhase phase, float dt) {
    // The handlers are copied first, so one may add or remove handlers while the phase runs; such
    // changes count from the phase's next run.
    std::vector<PhaseHandler> handlers;
    for (const auto& h : _handlers)
        if (h.phase == phase) handlers.push_back(h.run);
    for (auto& run : handlers)
        run(dt);
}

void Runtime::Frame(double dt) {
    const double clamped = std::clamp(dt, 0.0, MaxFrameTime);
    const auto step = static_cast<float>(clamped);
    _scheduler.BeginFrame(clamped, _clock->Now());
    RunPhase(FramePhase::Input, step);
    _scene.Update(step);
    RunPhase(FramePhase::Update, step);
    RunPhase(FramePhase::Tweens, step);
    _scheduler.ResumeDue();
    RunPhase(FramePhase::Tasks, step);
    RunPhase(FramePhase::Http, step);
    _scene.FlushDestroyed();
    RunPhase(FramePhase::Destroy, step);
    _scene.RunSystemsBeforeDraw();
    if (_renderer) {
        const auto drawInto = [&](IRenderer& renderer) {
            renderer.BeginFrame(ClearColor);
            _scene.Draw(renderer);
            RunPhase(FramePhase::Draw, step);
            renderer.EndFrame();
        };
        IRenderer* target = _renderer;
        bool draw = true;
        // With a skipper, the scene and the Draw handlers first run into the signature and run
        // again into the real renderer if MustDraw says so, so drawing can happen twice in a
        // frame.
        if (auto* skipper = GetService<UnchangedFrameSkipper>()) {
            // Draw handlers reach the renderer through Renderer(): it is the signature meanwhile.
            FrameSignature& signature = skipper->Start(*target);
            _renderer = &signature;
            try {
                drawInto(signature);
            } catch (...) {
                // Put back before the exception leaves, or later frames would take the signature
                // for the real renderer.
                _renderer = target;
                throw;
            }
            _renderer = target;
            draw = skipper->MustDraw(*target);
        }
        if (draw) drawInto(*target);
    }
    _scheduler.EndOfFrame();
    RunPhase(FramePhase::EndOfFrame, step);
}

void Runtime::Advance(double seconds) {
    auto* manual = Manual();
    if (!manual) {
        Log::Error("Runtime::Advance needs a manual clock");
        return;
    }
    const double step = 1.0 / _targetFrameRate;
    // The small subtraction keeps a quotient rounded just above a whole number, say 6 plus a hair,
    // from costing a seventh frame.
    const auto frames = static_cast<long>(std::ceil(seconds / step - 1e-9));
    for (long i = 0; i < frames; ++i) {
        manual->Advance(step);
        Frame(step);
    }
}

bool Runtime::RunUntil(const std::function<bool()>& predicate, double maxSeconds) {
    auto* manual = Manual();
    if (!manual) return predicate();
    const double step = 1.0 / _targetFrameRate;
    // The predicate is tested before each frame and once after the last, so one that already holds
    // runs no frame, while a maxSeconds of 0 still allows one.
    for (double t = 0; t <= maxSeconds; t += step) {
        if (predicate()) return true;
        manual->Advance(step);
        Frame(step);
    }
    return predicate();
}

} // namespace Platform
