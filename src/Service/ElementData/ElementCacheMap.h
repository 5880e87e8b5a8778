#pragma once
// Element cache records by name (exact, case-sensitive), enumerated in the order names were first
// added; replacing a name's record keeps its place. Names are never removed one by one.
//
// Names live back to back in one text buffer, which can be a whole cache file taken over as it was
// read (its names are then used where they lie), and entries are 16 bytes. The index is a flat
// open-addressing table of entry positions with a part of each name's hash, so loading a large cache
// file makes no allocation per name and a lookup touches one slot before it compares a name.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Service/ElementData/ElementCacheData.h"

namespace ElementData {

class ElementCacheMap {
public:
    // A name by its place in the name buffer, with its record.
    struct Located {
        std::uint32_t offset;
        std::uint32_t length;
        ElementCacheData record;
    };

private:
    struct Slot {
        std::uint32_t entry; // position + 1; 0 is empty
        std::uint32_t hash;
    };

public:
    // What enumeration gives: the name (valid until the map next changes) and its record.
    using Entry = std::pair<std::string_view, ElementCacheData>;

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Entry;

        Iterator() = default;
        Entry operator*() const { return {_map->NameOf(*_at), _at->record}; }
        Iterator& operator++() {
            ++_at;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++_at;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a._at == b._at; }

    private:
        friend class ElementCacheMap;
        Iterator(const ElementCacheMap* map, std::vector<Located>::const_iterator at) : _map(map), _at(at) {}
        const ElementCacheMap* _map = nullptr;
        std::vector<Located>::const_iterator _at;
    };

    const ElementCacheData* Find(std::string_view name) const {
        if (_slots.empty()) return nullptr;
        const std::uint32_t slot = SlotOf(name, Hash(name));
        return _slots[slot].entry ? &_entries[_slots[slot].entry - 1].record : nullptr;
    }
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // False when the name was already there (its record is then replaced in place).
    bool Set(std::string_view name, const ElementCacheData& record) {
        if (_names.size() + name.size() > MaxNameBytes) throw std::length_error("Too many element names");
        GrowFor(_entries.size() + 1);
        const std::uint32_t hash = Hash(name);
        const std::uint32_t slot = SlotOf(name, hash);
        if (_slots[slot].entry) {
            _entries[_slots[slot].entry - 1].record = record;
            return false;
        }
        const auto offset = static_cast<std::uint32_t>(_names.size());
        _names.append(name);
        Insert(slot, hash, offset, static_cast<std::uint32_t>(name.size()), record);
        return true;
    }
    // Adds a name not yet present; false (and nothing changes) for a known one.
    bool Add(std::string_view name, const ElementCacheData& record) {
        if (Contains(name)) return false;
        return Set(name, record);
    }
    void Reserve(std::size_t count) {
        _entries.reserve(count);
        GrowFor(count);
    }
    void Clear() {
        _names.clear();
        _entries.clear();
        _slots.clear();
    }

    // Loading, only on an empty map: takes over a buffer and indexes the names at the given places in
    // it, in order, as Set would (a repeated name keeps its first place and takes the later record).
    void Adopt(std::string buffer, std::vector<Located> names) {
        if (!_entries.empty() || buffer.size() > MaxNameBytes)
            throw std::logic_error("Only an empty map takes over a name buffer");
        _names = std::move(buffer);
        GrowFor(names.size());
        _entries = std::move(names);
        if (!IndexAll()) {
            // A repeated name: rare, so it gets the plain path.
            auto all = std::move(_entries);
            _entries.clear();
            _entries.reserve(all.size());
            std::fill(_slots.begin(), _slots.end(), Slot{0, 0});
            for (const Located& at : all)
                SetPlaced(at);
        }
    }

    // The name buffer, an adopted one included.
    std::string_view Names() const { return _names; }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    Iterator begin() const { return {this, _entries.begin()}; }
    Iterator end() const { return {this, _entries.end()}; }

private:
    static constexpr std::size_t MaxNameBytes = 0xFFFFFFFFu;

    // Eight bytes a step with a multiply, then mixed so that the low bits (the slot) depend on all.
    static std::uint32_t Hash(std::string_view name) {
        constexpr std::uint64_t K = 0x9E3779B97F4A7C15u;
        std::uint64_t hash = name.size() * K;
        std::size_t at = 0;
        for (; at + 8 <= name.size(); at += 8) {
            std::uint64_t word;
            std::memcpy(&word, name.data() + at, 8);
            hash = (std::rotl(hash, 5) ^ word) * K;
        }
        if (at < name.size()) {
            // The last eight bytes (overlapping the ones before), or the few there are.
            std::uint64_t word = 0;
            if (name.size() >= 8)
                std::memcpy(&word, name.data() + name.size() - 8, 8);
            else
                for (std::size_t i = at; i < name.size(); ++i)
                    word = (word << 8) | static_cast<unsigned char>(name[i]);
            hash = (std::rotl(hash, 5) ^ word) * K;
        }
        hash ^= hash >> 29;
        hash *= 0xBF58476D1CE4E5B9u;
        hash ^= hash >> 32;
        return static_cast<std::uint32_t>(hash);
    }
    std::string_view NameOf(const Located& stored) const {
        return {_names.data() + stored.offset, stored.length};
    }

    // The slot holding the name, or the empty slot where it would go.
    std::uint32_t SlotOf(std::string_view name, std::uint32_t hash) const {
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const Slot& at = _slots[slot];
            if (!at.entry || (at.hash == hash && NameOf(_entries[at.entry - 1]) == name))
                return static_cast<std::uint32_t>(slot);
        }
    }
    void SetPlaced(const Located& at) {
        const std::string_view name = NameOf(at);
        const std::uint32_t hash = Hash(name);
        const std::uint32_t slot = SlotOf(name, hash);
        if (_slots[slot].entry)
            _entries[_slots[slot].entry - 1].record = at.record;
        else
            Insert(slot, hash, at.offset, at.length, at.record);
    }
    // Indexes every entry in place; false at the first name already indexed. Each slot is fetched
    // ahead, since on a large table nearly every first probe misses the cache.
    bool IndexAll() {
        constexpr std::size_t Ahead = 16;
        const std::size_t mask = _slots.size() - 1;
        const std::size_t count = _entries.size();
        std::uint32_t hashes[Ahead];
        for (std::size_t i = 0; i < count + Ahead; ++i) {
            if (i >= Ahead) {
                const std::size_t at = i - Ahead;
                const std::uint32_t hash = hashes[at % Ahead];
                const std::uint32_t slot = SlotOf(NameOf(_entries[at]), hash);
                if (_slots[slot].entry) return false;
                _slots[slot] = {static_cast<std::uint32_t>(at + 1), hash};
            }
            if (i < count) {
                const std::uint32_t hash = Hash(NameOf(_entries[i]));
                hashes[i % Ahead] = hash;
                __builtin_prefetch(&_slots[hash & mask]);
            }
        }
        return true;
    }
    void Insert(std::uint32_t slot, std::uint32_t hash, std::uint32_t offset, std::uint32_t length,
                const ElementCacheData& record) {
        _entries.push_back({offset, length, record});
        _slots[slot] = {static_cast<std::uint32_t>(_entries.size()), hash};
    }
    // Keeps the table at most half full.
    void GrowFor(std::size_t count) {
        if (count * 2 <= _slots.size()) return;
        std::size_t size = 16;
        while (size < count * 2)
            size *= 2;
        std::vector<Slot> slots(size, Slot{0, 0});
        const std::size_t mask = size - 1;
        for (const Slot& old : _slots) {
            if (!old.entry) continue;
            std::size_t slot = old.hash & mask;
            while (slots[slot].entry)
                slot = (slot + 1) & mask;
            slots[slot] = old;
        }
        _slots = std::move(slots);
    }

    std::string _names;
    std::vector<Located> _entries;
    std::vector<Slot> _slots;
};

} // namespace ElementData
