/*
 * Keeps children and callbacks in one list sorted by start time and plays them by moving a cursor
 * along it. Building calls stretch the length, which doubles as the node's duration, so the base
 * timeline can work out loops and ease. Apply turns its loop and progress into a time, and SeekTo
 * brings the items there.
 */
#include "Platform/Tween/SequenceNode.h"

#include <algorithm>

#include "Platform/Log/Log.h"

namespace Platform::Detail {

bool SequenceNode::Insert(double time, const std::shared_ptr<TweenNode>& child) {
    if (IsStarted() || !child || child.get() == this) return false;
    if (child->nested || child->IsStarted() || child->IsKilled()) {
        Log::Warning("Tween: a tween that already runs or sits in a sequence cannot join another");
        return false;
    }
    if (child->loops < 0) {
        Log::Warning("Tween: endless loops inside a sequence play once");
        child->loops = 1;
    }
    // Makes the manager stop stepping the child and a second insert refuse it.
    child->nested = true;
    // Read after the loop fix above, since endless loops would make it infinite. A delay of 0.5
    // with two loops of 1 s gives 2.5.
    const double length = child->FullDuration();
    Place({std::max(time, 0.0), child, {}}, length);
    return true;
}

bool SequenceNode::InsertCallback(double time, std::function<void()> callback) {
    if (IsStarted() || !callback) return false;
    Place({std::max(time, 0.0), nullptr, std::move(callback)}, 0);
    return true;
}

void SequenceNode::Extend(double length) {
    if (IsStarted()) return;
    _length += std::max(length, 0.0);
    duration = static_cast<float>(_length);
}

void SequenceNode::Place(Item item, double length) {
    // The search lands behind equal start times, so items placed at the same time run in the order
    // they were added.
    const auto at = std::upper_bound(_items.begin(), _items.end(), item.start,
                                     [](double start, const Item& other) { return start < other.start; });
    _lastStart = item.start;
    _length = std::max(_length, item.start + length);
    duration = static_cast<float>(_length);
    _items.insert(at, std::move(item));
}

void SequenceNode::Apply(int loop, double eased) {
    if (loop != _loop) {
        const bool oldBackwards = loopType == LoopType::Yoyo && _loop % 2 == 1;
        // An odd yoyo loop ends at time 0, any other at the full length. Without this step a frame
        // that crosses the boundary would skip the old loop's last callbacks and end values.
        SeekTo(oldBackwards ? 0 : _length);
        if (IsKilled()) return;
        if (loopType != LoopType::Yoyo) {
            // Reversed so that when two children write the same value, the start value of the
            // earlier one is written last and stays.
            for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
                if (it->tween) it->tween->Rewind();
            }
            _cursor = -1;
        }
        _loop = loop;
    }
    SeekTo(eased * _length);
}

void SequenceNode::SeekTo(double time) {
    // Children and callbacks may kill this sequence; the items stay valid until it is destroyed.
    if (time >= _cursor) {
        // The range excludes its lower end, so a callback fires once per pass: at 1.0 it fires on
        // the move from 0.98 to 1.02, not on the next.
        const double from = _cursor;
        _cursor = time;
        for (const auto& item : _items) {
            if (IsKilled()) return;
            if (item.tween) {
                // Before its start a child gets a negative time, which writes nothing unless it
                // has already started.
                item.tween->Goto(time - item.start);
            } else if (item.start > from && item.start <= time) {
                const auto callback = item.callback;
                callback();
            }
        }
        return;
    }
    _cursor = time;
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        if (IsKilled()) return;
        if (it->tween) it->tween->Goto(time - it->start);
    }
}

void SequenceNode::OnKilled() {
    // Runs before the sequence's own OnKill, so the children's OnKill callbacks come first.
    for (const auto& item : _items) {
        if (item.tween) item.tween->Kill();
    }
}

} // namespace Platform::Detail
