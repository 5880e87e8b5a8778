/*
 * Resumes coroutines from one queue, in the order their handles were added. Post drains the queue
 * at once unless a drain is already running; then the running one picks the handle up after the
 * current coroutine suspends. Waits sit in _waits until they are due, cancelled or the scheduler
 * ends. In a frame BeginFrame has to come before ResumeDue, which tests waits against the clocks
 * it moves; EndOfFrame resumes the waits of that kind, which ResumeDue leaves alone.
 */
#include "Platform/Tasks/Scheduler.h"

#include <algorithm>
#include <utility>

#include "Platform/Log/Log.h"
#include "Platform/Tasks/ThreadChain.h"

namespace Platform {

namespace {
thread_local Scheduler* current = nullptr;
// Absorbs rounding in summed frame times: ten steps of 0.1 from 0 add up to 0.9999999999999999,
// and without the margin a wait due at 1 would end a frame late.
constexpr double TimeEpsilon = 1e-9;
} // namespace

Scheduler::Scheduler() : _previous(current) {
    current = this;
}

Scheduler::~Scheduler() {
    // Pending waits end with a cancellation so their coroutines unwind and free their frames.
    while (!_waits.empty()) {
        // Finishing a wait can resume its coroutine at once, and that may start new waits; they
        // land in the emptied _waits and the outer loop ends them too.
        auto waits = std::move(_waits);
        _waits.clear();
        for (auto& node : waits)
            Finish(node, true);
    }
    Drain();
    Detail::Unlink(current, this, &Scheduler::_previous);
}

Scheduler& Scheduler::Current() {
    if (current) return *current;
    // Its constructor makes it current, so later calls on this thread return it from the line
    // above until another scheduler is built.
    static thread_local Scheduler fallback;
    fallback._fallback = true;
    return fallback;
}

void Scheduler::Post(std::coroutine_handle<> handle) {
    _queue.push_back(handle);
    if (!_draining) Drain();
}

void Scheduler::Drain() {
    _draining = true;
    while (!_queue.empty()) {
        auto handle = _queue.front();
        _queue.pop_front();
        handle.resume();
    }
    _draining = false;
}

bool Scheduler::IsDue(WaitNode& node) const {
    switch (node.kind) {
    case WaitKind::FrameTime:
        return _frameTime + TimeEpsilon >= node.due;
    case WaitKind::RealTime:
        return _realTime + TimeEpsilon >= node.due;
    case WaitKind::Frames:
        return _frameCount >= node.dueFrame;
    case WaitKind::Predicate:
        // A throwing predicate ends its own wait; it must not escape into the frame loop.
        try {
            return node.predicate();
        } catch (...) {
            node.error = std::current_exception();
            return true;
        }
    case WaitKind::EndOfFrame:
        return false;
    }
    return false;
}

void Scheduler::Register(const std::shared_ptr<WaitNode>& node, const CancellationToken& token) {
    if (_fallback && !std::exchange(_warnedUndriven, true))
        Log::Warning("A wait was started with no frame loop running; it resumes only if cancelled");
    // Listed before the token is registered, because an already cancelled token runs the callback
    // inside Register, and the callback has to find the node to remove it.
    _waits.push_back(node);
    if (!token.CanBeCanceled()) return;
    // The node owns the registration, so a shared pointer in the callback would make the two keep
    // each other alive.
    std::weak_ptr<WaitNode> weak = node;
    node->registration = token.Register([this, weak] {
        auto locked = weak.lock();
        if (!locked || locked->finished) return;
        _waits.erase(std::remove(_waits.begin(), _waits.end(), locked), _waits.end());
        Finish(locked, true);
    });
}

void Scheduler::Finish(const std::shared_ptr<WaitNode>& node, bool cancelled) {
    if (node->finished) return;
    node->finished = true;
    node->cancelled = cancelled;
    Post(node->handle);
}

void Scheduler::BeginFrame(double dt, double realTime) {
    ++_frameCount;
    // A dt of 0 holds frame-time waits still while real-time and frame-count waits go on.
    _frameTime += dt;
    _realTime = realTime;
}

void Scheduler::ResumeDue() {
    _draining = true; // resume only once every due wait of this frame is known
    std::vector<std::shared_ptr<WaitNode>> due;
    std::erase_if(_waits, [&](const std::shared_ptr<WaitNode>& node) {
        if (!IsDue(*node)) return false;
        due.push_back(node);
        return true;
    });
    _draining = false;
    // All due nodes are marked finished before the first one resumes, so a coroutine that cancels
    // another due wait cannot queue its handle twice.
    for (auto& node : due) {
        node->finished = true;
        _queue.push_back(node->handle);
    }
    Drain();
}

void Scheduler::EndOfFrame() {
    std::vector<std::shared_ptr<WaitNode>> due;
    std::erase_if(_waits, [&](const std::shared_ptr<WaitNode>& node) {
        if (node->kind != WaitKind::EndOfFrame) return false;
        due.push_back(node);
        return true;
    });
    for (auto& node : due) {
        node->finished = true;
        _queue.push_back(node->handle);
    }
    Drain();
}

} // namespace Platform
