#pragma once
// A map of bounded size that forgets the least recently used entry first; keeps per-frame work such as
// rendering unchanged text from being repeated.
#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace Platform {

template <class Key, class Value, class Hash = std::hash<Key>> class LruCache {
public:
    explicit LruCache(std::size_t capacity) : _capacity(capacity == 0 ? 1 : capacity) {}

    // The value, now the most recently used, or null.
    Value* Find(const Key& key) {
        const auto it = _index.find(key);
        if (it == _index.end()) return nullptr;
        _entries.splice(_entries.begin(), _entries, it->second);
        return &it->second->second;
    }

    // Stores the value as the most recently used, replacing one under the same key.
    Value& Insert(const Key& key, Value value) {
        if (const auto it = _index.find(key); it != _index.end()) {
            _entries.erase(it->second);
            _index.erase(it);
        }
        _entries.emplace_front(key, std::move(value));
        _index.emplace(key, _entries.begin());
        while (_entries.size() > _capacity) {
            _index.erase(_entries.back().first);
            _entries.pop_back();
        }
        return _entries.front().second;
    }

    std::size_t Size() const { return _entries.size(); }
    std::size_t Capacity() const { return _capacity; }
    void Clear() {
        _index.clear();
        _entries.clear();
    }

private:
    using Entries = std::list<std::pair<Key, Value>>;
    std::size_t _capacity;
    Entries _entries;
    std::unordered_map<Key, typename Entries::iterator, Hash> _index;
};

} // namespace Platform
