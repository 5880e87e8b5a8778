#include "Core/UI/FixedElements/FixedGroupService.h"

#include "Platform/Log/Log.h"
#include "Platform/Storage/PlayerPrefs.h"

using namespace Platform;

FixedGroupService::FixedGroupService(std::shared_ptr<PlayerPrefs> playerPrefs)
    : _playerPrefs(std::move(playerPrefs)) {}

std::string FixedGroupService::Key(int index) {
    return std::string(FixedGroupPrefix) + std::to_string(index);
}

void FixedGroupService::SetFixedGroup(int index, const std::optional<FixedGroup>& fixedGroup,
                                      bool invokeEvent) {
    SetFixedGroup(Key(index), fixedGroup, invokeEvent);
}

void FixedGroupService::SetFixedGroup(const std::string& key, const std::optional<FixedGroup>& fixedGroup,
                                      bool invokeEvent) {
    _playerPrefs->SetString(key, fixedGroup ? fixedGroup->ToJson() : std::string());
    if (invokeEvent && fixedGroup) OnFixedGroupUpdated.Invoke(*fixedGroup);
}

std::optional<FixedGroup> FixedGroupService::GetFixedGroup(const std::string& key) const {
    const std::string text = _playerPrefs->GetString(key);
    if (text.empty()) return std::nullopt;
    auto group = FixedGroup::Parse(text);
    if (!group) Log::Error("The pinned group {} is not readable and counts as no group", key);
    return group;
}
