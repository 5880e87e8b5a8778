#pragma once
// Base of the scroll behaviours: the component on a scroll view that works out which indices are in
// sight, keeps one row per visible index and asks the view pool to bind each row to its index.
// The base does nothing; the list, grid and one-screen variants fill it in.
//
// Order of use, as a data provider drives it: CalculateMainContent, GetMaxVisibleObjects, Initialize;
// on every reload CalculateMainContent, then Reinitialize. Dispose ends the use of the pools.
#include <memory>

#include "Core/PooledScroll/ScrollingEventArgs.h"
#include "Core/Pooling/IScrollObjectPool.h"
#include "Platform/Events/Event.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tasks/Tasks.h"

class ScrollBehaviour : public Platform::Component {
public:
    using ScrollEvent = Platform::Event<const ScrollingEventArgs&>;

    // Raised once the content has been laid out for a new count.
    Platform::Event<>& ContentCalculated() { return _contentCalculated; }
    // A drag began on the scroll.
    ScrollEvent& ScrollStarted() { return _scrollStarted; }
    // The scroll came to rest after moving.
    ScrollEvent& ScrollEnded() { return _scrollEnded; }
    // The range with rows moved.
    ScrollEvent& ScrollRangeChanged() { return _scrollRangeChanged; }

    // How many rows exist.
    virtual int ActiveObjects() const = 0;
    virtual void Initialize(int /*count*/, std::shared_ptr<IScrollObjectPool> /*scrollObjectPool*/,
                            int /*startIndex*/) {}
    virtual void Dispose() = 0;
    virtual Platform::Task<> Show(Platform::CancellationToken /*token*/) { return Platform::CompletedTask(); }
    virtual Platform::Task<> ScrollNext(Platform::CancellationToken /*token*/) {
        return Platform::CompletedTask();
    }
    virtual Platform::Task<> ScrollBack(Platform::CancellationToken /*token*/) {
        return Platform::CompletedTask();
    }
    virtual Platform::Task<> ScrollTo(int /*index*/, bool /*immediately*/,
                                      Platform::CancellationToken /*token*/) {
        return Platform::CompletedTask();
    }
    virtual int CurrentStartIndex() const = 0;
    virtual int CurrentEndIndex() const = 0;
    virtual void Reinitialize(int /*count*/) {}
    virtual int GetMaxVisibleObjects() { return 0; }
    virtual void CalculateMainContent(int /*maxElementsCount*/) {}

protected:
    Platform::Event<> _contentCalculated;
    ScrollEvent _scrollStarted;
    ScrollEvent _scrollEnded;
    ScrollEvent _scrollRangeChanged;
};
