#pragma once
// The player's two short element lists on this device, each stored as JSON in the preferences store
// under a key ending in the user id: the last-used names (most recent first, at most 120) and the ten
// pinned slots. Every change rewrites its whole list at once. A stored list that does not parse counts
// as absent (logged). No list operation may run before Init.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Json/Json.h"
#include "Platform/Log/Log.h"
#include "Platform/Storage/PlayerPrefs.h"

class ElementPlayerPrefsCache {
public:
    static constexpr int LastUsingElementsCount = 120;
    static constexpr int FixedElementsCount = 10;
    static constexpr std::string_view FixedElementNamesPrefix = "FixedElementNamesKey_";
    static constexpr std::string_view LastUsingElementNamesPrefix = "LastUsingElementNamesKey_";
    // A pinned slot holding a group names it "_fixed_group_" + the slot; the group's record is kept
    // under that name + "_" + the user id.
    static constexpr std::string_view FixedGroupPrefix = "_fixed_group_";
    static std::string FixedGroupName(int index) {
        return std::string(FixedGroupPrefix) + std::to_string(index);
    }
    static std::string FixedGroupRecordKey(std::string_view groupName, std::string_view userId) {
        return std::string(groupName) + "_" + std::string(userId);
    }

    explicit ElementPlayerPrefsCache(std::shared_ptr<Platform::PlayerPrefs> playerPrefs);

    // Forms the keys and loads both lists; true when the last-used list is empty (first run here).
    bool Init(const std::string& userId);

    // -1 when absent.
    int GetLastUsingElementIndex(std::string_view elementName) const;
    // A position outside the list throws std::out_of_range.
    const std::string& GetLastUsingElementName(int elementIndex) const;
    // Moves or puts the name first; the oldest goes when the list would pass 120.
    void PushLastUsingElement(const std::string& elementName);
    // Writes only when the name was there.
    void RemoveLastUsingElement(std::string_view elementName);
    // Slots 0 to 9; any other index throws std::out_of_range before anything changes.
    void SetFixedElement(std::optional<std::string> name, int index);

    const std::vector<std::string>& GetLastUsingElements() const { return _lastUsingElementNames; }
    const std::array<std::optional<std::string>, FixedElementsCount>& GetFixedElements() const {
        return _fixedElementNames;
    }
    void Save();

    // The JSON under the key read as T; none when absent or unreadable (logged).
    template <class T> std::optional<T> LoadItem(const std::string& key) const {
        if (!_playerPrefs->HasKey(key)) return std::nullopt;
        auto read = Platform::Json::Read<T>(_playerPrefs->GetString(key));
        if (!read) {
            Platform::Log::Error("The stored list {} is not readable and counts as absent: {}", key,
                                 read.Error());
            return std::nullopt;
        }
        return std::move(read).Get();
    }

    const std::string& FixedElementNamesKey() const { return _fixedElementNamesKey; }
    const std::string& LastUsingElementNamesKey() const { return _lastUsingElementNamesKey; }

private:
    void SaveLastUsing();
    void SaveFixed();

    std::shared_ptr<Platform::PlayerPrefs> _playerPrefs;
    std::string _fixedElementNamesKey{FixedElementNamesPrefix};
    std::string _lastUsingElementNamesKey{LastUsingElementNamesPrefix};
    std::array<std::optional<std::string>, FixedElementsCount> _fixedElementNames;
    std::vector<std::string> _lastUsingElementNames;
};
