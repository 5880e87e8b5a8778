#pragma once
// The tasks one owner (a component, a controller, a service) starts: the scope ends them when the
// owner goes away, so a coroutine may be a plain member that uses `this`. An owner exposes its
// scope's TaskLifetime(); its member coroutines then belong to the scope from their first line on,
// whoever awaits them. Start adopts a task nobody awaits and logs its error.
//
// Ending (the destructor, or CancelAll) abandons every task the scope started and every task they
// await: each resumes only to unwind, its co_await throwing OperationCanceledException, and never
// reaches the owner again. The scope's token is cancelled at the same time, so waits given it resume
// at once instead of when due. An error that ends a task is logged with the task's name; cancellation
// is how a flow ends early and is not logged.
//
//   class Popup : public Component {           // Component owns a scope: Tasks()
//       void Show() { Tasks().Start(FadeIn(), "fade in"); }
//       Task<> FadeIn() { co_await Delay(0.2, Tasks().Token()); _shown = true; }
//   };
// Whoever awaits a member coroutine of an owner that ends meanwhile gets OperationCanceledException.
#include <cstddef>
#include <memory>
#include <string>

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

namespace Platform {

class TaskScope {
public:
    TaskScope();
    ~TaskScope();
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;

    // Adopts a task (which has already run to its first suspension).
    void Start(Task<> task, std::string name = {});
    // Cancelled when the scope ends its tasks.
    CancellationToken Token() const { return _state->cancellation.Token(); }
    // Ends the running tasks; tasks started afterwards run in a fresh scope.
    void CancelAll();
    // Tasks started and not yet finished.
    std::size_t Running() const { return _state->running; }
    // Expires when the scope ends its tasks; an owner returns it from its own TaskLifetime().
    std::weak_ptr<const void> TaskLifetime() const { return std::shared_ptr<const void>(_state); }

private:
    struct State {
        CancellationTokenSource cancellation;
        std::size_t running = 0;
    };
    static Task<> Run(Task<> task, std::string name, std::weak_ptr<State> state);

    std::shared_ptr<State> _state;
};

} // namespace Platform
