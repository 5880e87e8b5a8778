#pragma once
// Keeps the pinned groups in the preferences store, one record per slot under "_fixed_group_" + the
// slot index; the empty text (or no key) is no group. Writers that want the slots to show a group
// again ask for OnFixedGroupUpdated.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Core/UI/FixedElements/FixedGroup.h"
#include "Platform/Events/Event.h"

namespace Platform {
class PlayerPrefs;
}

class FixedGroupService {
public:
    static constexpr std::string_view FixedGroupPrefix = "_fixed_group_";

    explicit FixedGroupService(std::shared_ptr<Platform::PlayerPrefs> playerPrefs);

    static std::string Key(int index);
    static bool IsGroupKey(std::string_view entry) { return entry.starts_with(FixedGroupPrefix); }

    // Stores the group (none: the empty text) under the slot's key; with invokeEvent a stored group
    // is raised through OnFixedGroupUpdated.
    void SetFixedGroup(int index, const std::optional<FixedGroup>& fixedGroup, bool invokeEvent);
    void SetFixedGroup(const std::string& key, const std::optional<FixedGroup>& fixedGroup, bool invokeEvent);
    // None for no record, the empty text, or a record that does not parse (logged).
    std::optional<FixedGroup> GetFixedGroup(const std::string& key) const;

    Platform::Event<const FixedGroup&> OnFixedGroupUpdated;

private:
    std::shared_ptr<Platform::PlayerPrefs> _playerPrefs;
};
