#pragma once
// Element cache records by name (exact, case-sensitive), enumerated in the order names were first
// added; replacing a name's record keeps its place. Names are never removed one by one.
//
// The index is a flat open-addressing table of positions into the entry list, so loading a large
// cache file makes no allocation per name beyond the name itself.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Service/ElementData/ElementCacheData.h"

namespace ElementData {

class ElementCacheMap {
public:
    using Entry = std::pair<std::string, ElementCacheData>;

    const ElementCacheData* Find(std::string_view name) const {
        if (_slots.empty()) return nullptr;
        const std::uint32_t slot = SlotOf(name, Hash(name));
        return _slots[slot] ? &_entries[_slots[slot] - 1].second : nullptr;
    }
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // False when the name was already there (its record is then replaced in place).
    bool Set(std::string_view name, const ElementCacheData& record) {
        if ((_entries.size() + 1) * 2 > _slots.size()) Grow((_entries.size() + 1) * 2);
        const std::size_t hash = Hash(name);
        const std::uint32_t slot = SlotOf(name, hash);
        if (_slots[slot]) {
            _entries[_slots[slot] - 1].second = record;
            return false;
        }
        _entries.emplace_back(std::string(name), record);
        _hashes.push_back(hash);
        _slots[slot] = static_cast<std::uint32_t>(_entries.size());
        return true;
    }
    // Adds a name not yet present; false (and nothing changes) for a known one.
    bool Add(std::string_view name, const ElementCacheData& record) {
        if (Contains(name)) return false;
        return Set(name, record);
    }
    void Reserve(std::size_t count) {
        _entries.reserve(count);
        _hashes.reserve(count);
        if (count * 2 > _slots.size()) Grow(count * 2);
    }
    void Clear() {
        _entries.clear();
        _hashes.clear();
        _slots.clear();
    }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    static std::size_t Hash(std::string_view name) { return std::hash<std::string_view>{}(name); }

    // The slot holding the name, or the empty slot where it would go.
    std::uint32_t SlotOf(std::string_view name, std::size_t hash) const {
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t at = _slots[slot];
            if (!at || (_hashes[at - 1] == hash && _entries[at - 1].first == name))
                return static_cast<std::uint32_t>(slot);
        }
    }
    void Grow(std::size_t atLeast) {
        std::size_t size = 16;
        while (size < atLeast)
            size *= 2;
        _slots.assign(size, 0);
        const std::size_t mask = size - 1;
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            std::size_t slot = _hashes[i] & mask;
            while (_slots[slot])
                slot = (slot + 1) & mask;
            _slots[slot] = static_cast<std::uint32_t>(i + 1);
        }
    }

    std::vector<Entry> _entries;
    std::vector<std::size_t> _hashes;
    std::vector<std::uint32_t> _slots; // entry position + 1; 0 is empty
};

} // namespace ElementData
