#pragma once
// The window of loaded items of a pooled list: the items around the visible range, bufferElements
// beyond it on each side, moving ahead in the direction of scrolling.
#include <optional>

class PooledDataWindow {
public:
    int Lower = 0;
    int Upper = -1; // one below Lower: an empty window

    bool Empty() const { return Upper < Lower; }
    bool Contains(int index) const { return index >= Lower && index <= Upper; }
    bool operator==(const PooledDataWindow&) const = default;

    // The first window of a (re)load: from item 0 to the visible items plus the buffer.
    static PooledDataWindow First(int visibleCount, int bufferCount, int count);
    // The window to load when the scroll binds currentIndex while [minCached, maxCached] is loaded,
    // or none while the index lies inside the loaded run before its last item. Binding below the run
    // loads [index - 2B, index + V], binding its last item or beyond loads [index - V - B, index + 2B],
    // both clipped to the list. With nothing loaded (the service answered nothing) the forward window
    // is loaded around the index.
    static std::optional<PooledDataWindow> AfterBinding(int currentIndex, std::optional<int> minCached,
                                                        std::optional<int> maxCached, int bufferCount,
                                                        int visibleCount, int count);
};
