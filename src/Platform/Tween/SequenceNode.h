#pragma once
// A sequence's timeline: child tweens and callbacks placed at times, played by seeking them.
//
// Going forward, children are seeked in order of their start times and a callback fires when the
// timeline passes its time; going backward (the odd loops of a yoyo) children are seeked in reverse
// and callbacks stay silent. A restarting loop first plays the old loop to its end, then rewinds
// the children to their start values. Incremental loops restart like Restart ones.
#include <functional>
#include <memory>
#include <vector>

#include "Platform/Tween/TweenNode.h"

namespace Platform::Detail {

class SequenceNode final : public TweenNode {
public:
    SequenceNode() { ease = Ease::Linear; }

    // False when the sequence already started or the child cannot be placed (see Sequence).
    bool Insert(double time, const std::shared_ptr<TweenNode>& child);
    bool InsertCallback(double time, std::function<void()> callback);
    double Length() const { return _length; }
    double LastStart() const { return _lastStart; }
    void Extend(double length);

protected:
    void OnStart() override {}
    void Apply(int loop, double eased) override;
    void OnKilled() override;

private:
    struct Item {
        double start = 0;
        std::shared_ptr<TweenNode> tween; // or else a callback
        std::function<void()> callback;
    };

    void Place(Item item, double length);
    void SeekTo(double time);

    std::vector<Item> _items; // by start time, stable
    double _length = 0;
    double _lastStart = 0;
    double _cursor = -1; // before the start: callbacks at 0 still fire
    int _loop = 0;
};

} // namespace Platform::Detail
