/*
 * Turns the chained building calls into edits of the sequence's node. Append, Join and Insert
 * differ only in the start time they hand to Place, while intervals and callbacks go to the node
 * directly. When the node is gone, each call changes nothing and still returns the handle.
 */
#include "Platform/Tween/Sequence.h"

#include "Platform/Log/Log.h"
#include "Platform/Tween/SequenceNode.h"

namespace Platform {

std::shared_ptr<Detail::SequenceNode> Sequence::Node() const {
    // The unchecked cast holds because a non-empty handle is built by CreateSequence around a
    // SequenceNode.
    return std::static_pointer_cast<Detail::SequenceNode>(Lock());
}

Sequence& Sequence::Place(double time, const Tween& tween) {
    const auto node = Node();
    if (!node) return *this;
    if (node->IsStarted()) Log::Warning("Tween: a sequence cannot change once it plays");
    // A started node refuses the child, so nothing changes after the warning.
    node->Insert(time, tween.Lock());
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    const auto node = Node();
    return node ? Place(node->Length(), tween) : *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    const auto node = Node();
    // Append 2 s, Append 1 s, then Join: the joined tween starts at 2, beside the second.
    return node ? Place(node->LastStart(), tween) : *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    return Place(time, tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (const auto node = Node()) node->Extend(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (const auto node = Node()) node->InsertCallback(node->Length(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (const auto node = Node()) node->InsertCallback(time, std::move(callback));
    return *this;
}

} // namespace Platform
