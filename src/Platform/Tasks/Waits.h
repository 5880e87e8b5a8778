#pragma once
// Awaitable waits driven by the frame loop. A cancelled wait ends with OperationCanceledException.
#include <exception>
#include <functional>
#include <memory>

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Scheduler.h"

namespace Platform {

class WaitAwaiter {
public:
    WaitAwaiter(std::shared_ptr<Scheduler::WaitNode> node, CancellationToken token, bool ready = false)
        : _node(std::move(node)), _token(std::move(token)), _ready(ready) {}

    bool await_ready() const noexcept { return _ready || _token.IsCancellationRequested(); }
    void await_suspend(std::coroutine_handle<> handle) {
        _node->handle = handle;
        Scheduler::Current().Register(_node, _token);
    }
    void await_resume() {
        _node->registration.Dispose();
        if (_node->error) std::rethrow_exception(_node->error);
        if (_node->cancelled || _token.IsCancellationRequested()) throw OperationCanceledException();
    }

private:
    std::shared_ptr<Scheduler::WaitNode> _node;
    CancellationToken _token;
    bool _ready;
};

// Waits the given seconds of frame time (the game clock the frame loop advances).
WaitAwaiter Delay(double seconds, CancellationToken token = {});
// Waits the given seconds of real time, whatever the frame clock does.
WaitAwaiter DelayRealtime(double seconds, CancellationToken token = {});
// Resumes in the next frame.
WaitAwaiter NextFrame(CancellationToken token = {});
// Resumes once n frames have started; 0 continues at once.
WaitAwaiter DelayFrame(int frames, CancellationToken token = {});
// Continues at once when the predicate holds, otherwise tests it once per frame.
WaitAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
// Resumes after the current frame has been drawn.
WaitAwaiter WaitForEndOfFrame(CancellationToken token = {});

} // namespace Platform
