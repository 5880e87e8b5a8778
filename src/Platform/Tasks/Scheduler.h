#pragma once
// The main-thread scheduler: resumes coroutines through one queue and owns the frame-driven waits.
//
// Every resumption goes through Post, which queues the handle and, unless the queue is already being
// drained further up the stack, drains it at once. Completing a task therefore continues its awaiter
// promptly, while long chains of completions run one after another instead of nesting on the stack.
#include <coroutine>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "Platform/Tasks/Cancellation.h"

namespace Platform {

class Scheduler {
public:
    enum class WaitKind { FrameTime, RealTime, Frames, Predicate, EndOfFrame };

    // One suspended wait. Shared by the scheduler and the awaiter that registered it.
    struct WaitNode {
        WaitKind kind = WaitKind::FrameTime;
        double due = 0;             // frame or real time for the time kinds
        std::uint64_t dueFrame = 0; // frame number for Frames
        std::function<bool()> predicate;
        std::exception_ptr error; // thrown by the predicate; rethrown to the waiter
        std::coroutine_handle<> handle;
        bool finished = false;
        bool cancelled = false;
        CancellationRegistration registration;
    };

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler of this thread: the innermost live one, or a fallback that no frame loop drives
    // (a wait registered there never comes due; the first one is logged as a warning).
    static Scheduler& Current();

    void Post(std::coroutine_handle<> handle);

    // Called by the frame loop: starts a new frame with frame time advanced by dt, then resumes the
    // waits that are due. Waits registered while they run are tested from the next frame on.
    void Tick(double dt, double realTime) {
        BeginFrame(dt, realTime);
        ResumeDue();
    }
    // The two halves of Tick, for a frame loop that runs other work between them.
    void BeginFrame(double dt, double realTime);
    void ResumeDue();
    // Called by the frame loop once the frame is drawn.
    void EndOfFrame();

    double FrameTime() const { return _frameTime; }
    double RealTime() const { return _realTime; }
    std::uint64_t FrameCount() const { return _frameCount; }
    std::size_t PendingWaits() const { return _waits.size(); }

    void Register(const std::shared_ptr<WaitNode>& node, const CancellationToken& token);

private:
    bool IsDue(WaitNode& node) const;
    void Finish(const std::shared_ptr<WaitNode>& node, bool cancelled);
    void Drain();

    std::deque<std::coroutine_handle<>> _queue;
    bool _draining = false;
    std::vector<std::shared_ptr<WaitNode>> _waits;
    double _frameTime = 0;
    double _realTime = 0;
    std::uint64_t _frameCount = 0;
    Scheduler* _previous = nullptr;
    bool _fallback = false;
    bool _warnedUndriven = false;
};

} // namespace Platform
