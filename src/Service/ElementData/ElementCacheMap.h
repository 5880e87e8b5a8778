#pragma once
// Element cache records by name (exact, case-sensitive), enumerated in the order names were first
// added; replacing a name's record keeps its place. Names are never removed one by one.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Service/ElementData/ElementCacheData.h"

namespace ElementData {

class ElementCacheMap {
public:
    using Entry = std::pair<std::string, ElementCacheData>;

    const ElementCacheData* Find(std::string_view name) const {
        const auto found = _index.find(std::string(name));
        return found == _index.end() ? nullptr : &_entries[found->second].second;
    }
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // False when the name was already there (its record is then replaced in place).
    bool Set(std::string name, const ElementCacheData& record) {
        const auto [it, added] = _index.try_emplace(name, _entries.size());
        if (!added) {
            _entries[it->second].second = record;
            return false;
        }
        _entries.emplace_back(std::move(name), record);
        return true;
    }
    // Adds a name not yet present; false (and nothing changes) for a known one.
    bool Add(std::string name, const ElementCacheData& record) {
        if (Contains(name)) return false;
        return Set(std::move(name), record);
    }
    void Reserve(std::size_t count) {
        _entries.reserve(count);
        _index.reserve(count);
    }
    void Clear() {
        _entries.clear();
        _index.clear();
    }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
    std::unordered_map<std::string, std::size_t> _index;
};

} // namespace ElementData
