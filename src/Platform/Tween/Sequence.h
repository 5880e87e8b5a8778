#pragma once
// A handle to a sequence: child tweens and callbacks on one timeline, played as one tween.
//
// Build it before its first frame update: a child must be fresh (not started, not in another
// sequence); from then on the sequence drives it and the manager no longer does. A child keeps its
// own delay, loops, ease and callbacks; endless child loops play once. Killing a child only stops
// that child; killing the sequence kills every child. Sequences ease linearly unless told otherwise.
#include <functional>

#include "Platform/Tween/Tween.h"

namespace Platform {

namespace Detail {
class SequenceNode;
}

class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything already placed.
    Sequence& Append(const Tween& tween);
    // At the start of what was placed last.
    Sequence& Join(const Tween& tween);
    // At a time from the sequence's start, whatever else is there.
    Sequence& Insert(float time, const Tween& tween);
    // A pause at the end.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

private:
    friend class TweenManager;
    explicit Sequence(std::weak_ptr<Detail::TweenNode> node) : Tween(std::move(node)) {}
    std::shared_ptr<Detail::SequenceNode> Node() const;
    Sequence& Place(double time, const Tween& tween);
};

} // namespace Platform
