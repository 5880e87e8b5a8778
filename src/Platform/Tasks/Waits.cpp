/*
 * Each wait here is a node holding its due condition, wrapped in an awaiter. Nothing reaches the
 * scheduler until a co_await actually suspends and registers that node. Time and frame targets are
 * computed in the call itself, so an awaiter kept for later has already used up part of its wait.
 */
#include "Platform/Tasks/Waits.h"

namespace Platform {

namespace {
std::shared_ptr<Scheduler::WaitNode> MakeNode(Scheduler::WaitKind kind) {
    auto node = std::make_shared<Scheduler::WaitNode>();
    node->kind = kind;
    return node;
}
} // namespace

WaitAwaiter Delay(double seconds, CancellationToken token) {
    auto node = MakeNode(Scheduler::WaitKind::FrameTime);
    node->due = Scheduler::Current().FrameTime() + seconds;
    // Zero or less still gives up one frame: called at frame 10, it is due at frame 11.
    if (seconds <= 0) {
        node->kind = Scheduler::WaitKind::Frames;
        node->dueFrame = Scheduler::Current().FrameCount() + 1;
    }
    return {node, std::move(token)};
}

WaitAwaiter DelayRealtime(double seconds, CancellationToken token) {
    auto node = MakeNode(Scheduler::WaitKind::RealTime);
    node->due = Scheduler::Current().RealTime() + seconds;
    if (seconds <= 0) {
        node->kind = Scheduler::WaitKind::Frames;
        node->dueFrame = Scheduler::Current().FrameCount() + 1;
    }
    return {node, std::move(token)};
}

WaitAwaiter NextFrame(CancellationToken token) {
    return DelayFrame(1, std::move(token));
}

WaitAwaiter DelayFrame(int frames, CancellationToken token) {
    auto node = MakeNode(Scheduler::WaitKind::Frames);
    // At frame 10, a count of 3 is due at frame 13.
    node->dueFrame = Scheduler::Current().FrameCount() + static_cast<std::uint64_t>(frames > 0 ? frames : 0);
    return {node, std::move(token), frames <= 0};
}

WaitAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    auto node = MakeNode(Scheduler::WaitKind::Predicate);
    // This first test runs in the caller, so an exception leaves WaitUntil directly rather than
    // through the node's error.
    const bool ready = predicate();
    node->predicate = std::move(predicate);
    return {node, std::move(token), ready};
}

WaitAwaiter WaitForEndOfFrame(CancellationToken token) {
    return {MakeNode(Scheduler::WaitKind::EndOfFrame), std::move(token)};
}

} // namespace Platform
