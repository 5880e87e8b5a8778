/*
 * Keeps each slot's group as JSON text in the player prefs, under a key made from the slot's key
 * and the current user id. Reads and writes both get that key from RecordKey, which first moves
 * records left under the plain slot keys to the user. An empty text stands for no group, so
 * clearing a slot overwrites its record instead of deleting it.
 */
#include "Core/UI/FixedElements/FixedGroupService.h"

#include "Platform/Log/Log.h"
#include "Platform/Storage/PlayerPrefs.h"

using namespace Platform;

FixedGroupService::FixedGroupService(std::shared_ptr<PlayerPrefs> playerPrefs,
                                     std::function<std::string()> userId)
    : _playerPrefs(std::move(playerPrefs)), _userId(std::move(userId)) {}

std::string FixedGroupService::RecordKey(const std::string& key) {
    const std::string userId = _userId ? _userId() : std::string();
    // The move is tried again only when the id changes. With an empty id nothing is moved, and the
    // old records wait for a real user.
    if (_movedFor != userId) {
        _movedFor = userId;
        for (int slot = 0; !userId.empty() && slot < ElementPlayerPrefsCache::FixedElementsCount; ++slot) {
            const std::string old = Key(slot);
            if (!_playerPrefs->HasKey(old)) continue;
            const std::string own = ElementPlayerPrefsCache::FixedGroupRecordKey(old, userId);
            // A record the user already has wins over the old one. The old one is deleted either
            // way, so the next user cannot inherit it.
            if (!_playerPrefs->HasKey(own)) _playerPrefs->SetString(own, _playerPrefs->GetString(old));
            _playerPrefs->DeleteKey(old);
        }
    }
    return ElementPlayerPrefsCache::FixedGroupRecordKey(key, userId);
}

void FixedGroupService::SetFixedGroup(int index, const std::optional<FixedGroup>& fixedGroup,
                                      bool invokeEvent) {
    SetFixedGroup(Key(index), fixedGroup, invokeEvent);
}

void FixedGroupService::SetFixedGroup(const std::string& key, const std::optional<FixedGroup>& fixedGroup,
                                      bool invokeEvent) {
    _playerPrefs->SetString(RecordKey(key), fixedGroup ? fixedGroup->ToJson() : std::string());
    // Raised after the write, so a listener that reads the slot gets the new group. Clearing a
    // slot raises nothing, even with invokeEvent set.
    if (invokeEvent && fixedGroup) OnFixedGroupUpdated.Invoke(*fixedGroup);
}

std::optional<FixedGroup> FixedGroupService::GetFixedGroup(const std::string& key) {
    const std::string text = _playerPrefs->GetString(RecordKey(key));
    if (text.empty()) return std::nullopt;
    auto group = FixedGroup::Parse(text);
    if (!group) Log::Error("The pinned group {} is not readable and counts as no group", key);
    return group;
}
