#include "Platform/Tasks/TaskScope.h"

#include "Platform/Log/Log.h"

namespace Platform {

TaskScope::TaskScope() : _state(std::make_shared<State>()) {}

TaskScope::~TaskScope() {
    CancelAll();
}

void TaskScope::Start(Task<> task, std::string name) {
    if (task.IsCompleted() && !task.IsFaulted()) return;
    ++_state->running;
    auto run = Run(std::move(task), std::move(name), _state);
    // Set after the first step: the adopted task has already run its own.
    auto* promise = run.Promise();
    promise->scoped = true;
    promise->scope = TaskLifetime();
    run.Forget();
}

Task<> TaskScope::Run(Task<> task, std::string name, std::weak_ptr<State> state) {
    try {
        co_await task;
    } catch (const OperationCanceledException&) {
    } catch (const std::exception& e) {
        Log::Error("The task {} failed: {}", name.empty() ? "without a name" : name, e.what());
    } catch (...) {
        Log::Error("The task {} failed with an unknown error", name.empty() ? "without a name" : name);
    }
    if (auto live = state.lock()) --live->running;
}

void TaskScope::CancelAll() {
    // The state goes first, so the waits the cancel resumes already see their scope ended.
    auto cancellation = std::move(_state->cancellation);
    _state = std::make_shared<State>();
    cancellation.Cancel();
}

} // namespace Platform
