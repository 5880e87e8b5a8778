#pragma once
// The loaded items of a pooled list by index: one contiguous run as long as the service answers
// every range in full. Loading a window drops what lies outside it and asks once, for the range of
// the missing indices; each answer entry is cached at its own position in that range.
#include <iterator>
#include <map>
#include <optional>
#include <vector>

#include "Core/PooledData/PooledData.h"
#include "Core/PooledData/PooledDataWindow.h"

template <class TItem> class PooledDataCache {
public:
    const PooledData<TItem>* Find(int index) const {
        const auto it = _items.find(index);
        return it == _items.end() ? nullptr : &it->second;
    }
    std::optional<int> MinIndex() const {
        return _items.empty() ? std::nullopt : std::optional(_items.begin()->first);
    }
    std::optional<int> MaxIndex() const {
        return _items.empty() ? std::nullopt : std::optional(_items.rbegin()->first);
    }
    std::size_t Size() const { return _items.size(); }
    void Clear() { _items.clear(); }

    // fetch(first, last) returns the PooledData for positions first to last, both included.
    template <class Fetch> void LoadBatch(PooledDataWindow window, Fetch&& fetch) {
        _items.erase(_items.begin(), _items.lower_bound(window.Lower));
        _items.erase(_items.upper_bound(window.Upper), _items.end());
        std::optional<int> firstMissing;
        std::optional<int> lastMissing;
        for (int index = window.Lower; index <= window.Upper; ++index) {
            if (_items.contains(index)) continue;
            if (!firstMissing) firstMissing = index;
            lastMissing = index;
        }
        if (!firstMissing) return;
        // Placing by position in the asked range stays right even when the missing indices are not
        // one run (a short answer left a gap): the entries between are already cached and skipped.
        const std::vector<PooledData<TItem>> answer = fetch(*firstMissing, *lastMissing);
        auto hint = _items.lower_bound(*firstMissing);
        for (std::size_t k = 0; k < answer.size(); ++k) {
            const int index = *firstMissing + static_cast<int>(k);
            if (index > *lastMissing) break;
            hint = _items.try_emplace(hint, index, answer[k]);
            hint = std::next(hint);
        }
    }

private:
    std::map<int, PooledData<TItem>> _items;
};
