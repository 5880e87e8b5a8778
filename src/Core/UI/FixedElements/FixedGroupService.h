#pragma once
// Keeps the signed-in player's pinned groups in the preferences store, one record per slot under the
// slot's group name ("_fixed_group_" + the slot index) + "_" + the user id; the empty text (or no key)
// is no group. The device-wide records of earlier versions (under the group name alone) go to the
// first player who uses the groups with none of their own. Writers that want the slots to show a
// group again ask for OnFixedGroupUpdated.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Core/UI/FixedElements/FixedGroup.h"
#include "Platform/Events/Event.h"
#include "Service/Elements/ElementPlayerPrefsCache.h"

namespace Platform {
class PlayerPrefs;
}

class FixedGroupService {
public:
    static constexpr std::string_view FixedGroupPrefix = ElementPlayerPrefsCache::FixedGroupPrefix;

    FixedGroupService(std::shared_ptr<Platform::PlayerPrefs> playerPrefs,
                      std::function<std::string()> userId);

    // The name a pinned slot holds for its group.
    static std::string Key(int index) { return ElementPlayerPrefsCache::FixedGroupName(index); }
    static bool IsGroupKey(std::string_view entry) { return entry.starts_with(FixedGroupPrefix); }
    // Where the signed-in player's group of that name is stored.
    std::string RecordKey(const std::string& key);

    // Stores the group (none: the empty text) under the slot's key; with invokeEvent a stored group
    // is raised through OnFixedGroupUpdated.
    void SetFixedGroup(int index, const std::optional<FixedGroup>& fixedGroup, bool invokeEvent);
    void SetFixedGroup(const std::string& key, const std::optional<FixedGroup>& fixedGroup, bool invokeEvent);
    // None for no record, the empty text, or a record that does not parse (logged).
    std::optional<FixedGroup> GetFixedGroup(const std::string& key);

    Platform::Event<const FixedGroup&> OnFixedGroupUpdated;

private:
    std::shared_ptr<Platform::PlayerPrefs> _playerPrefs;
    std::function<std::string()> _userId;
    std::optional<std::string> _movedFor; // the player the device's records were offered to
};
