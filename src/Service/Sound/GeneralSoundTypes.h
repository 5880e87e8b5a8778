#pragma once
// The kinds of sound the game asks for; the sound table maps each to its clips.
#include <cstdint>
#include <optional>
#include <string_view>

enum class GeneralSoundTypes : std::int32_t {
    GeneralButtonClick = 0,
    GeneralPopupClose = 1,
    ElementDeletedFromPanel = 2,
    ElementDeletedFromMachine = 3,
    ElementAddedToMachine = 4,
    ElementAddedToFixedPanel = 5,
    PrepareButtonOk = 6,
    PrepareButtonFail = 7,
    ElementCreated = 8,
    ElementDuplicate = 9,
    SettingsMenuTap = 10,
    CollectionMenuTap = 11,
    AchievementsMenuTap = 12,
    ShopIconTap = 13,
    AchievementGranted = 14,
    RewardClaimedEnergy = 15,
    RewardClaimedSuperEnergy = 16,
    RewardClaimedCoins = 17,
    RewardClaimOnlyExp = 18,
    RewardClaimedWordPackWord = 19,
    AfterPrepareOkMachineSoundTime = 20,
};

inline constexpr int GeneralSoundTypesCount = 21;

// The kind's name as written in the sound table, and back.
std::string_view ToString(GeneralSoundTypes kind);
std::optional<GeneralSoundTypes> ParseGeneralSoundType(std::string_view name);
