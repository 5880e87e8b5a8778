/*
 * Computes load ranges by arithmetic alone and clips them to the list. With a count of 0 the last
 * index is -1, so they come out empty.
 */
#include "Core/PooledData/PooledDataWindow.h"

#include <algorithm>

PooledDataWindow PooledDataWindow::First(int visibleCount, int bufferCount, int count) {
    return {0, std::min(visibleCount + bufferCount, count - 1)};
}

std::optional<PooledDataWindow> PooledDataWindow::AfterBinding(int currentIndex, std::optional<int> minCached,
                                                               std::optional<int> maxCached, int bufferCount,
                                                               int visibleCount, int count) {
    const int b = bufferCount;
    const int v = visibleCount;
    const int last = count - 1;
    if (minCached && maxCached) {
        if (currentIndex < *minCached) {
            // With B 4, V 5 and 10 to 30 loaded, binding 9 gives s = 5 and loads 1 to 14.
            const int s = std::max(currentIndex - b, 0);
            return PooledDataWindow{std::max(s - b, 0), std::min(last, s + v + 2 * b) - b};
        }
        if (currentIndex < *maxCached) return std::nullopt;
    }
    // Same numbers, binding 30 of 100 items: e = 34, window 21 to 38.
    const int e = std::min(last, currentIndex + b);
    return PooledDataWindow{std::max(e - v - 2 * b, 0), std::min(e + b, last)};
}
