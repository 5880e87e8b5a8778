/*
 * Converts sound kinds to their table names and back through one array indexed by the enum's
 * numeric value.
 */
#include "Service/Sound/GeneralSoundTypes.h"

#include <array>

namespace {

// The order must follow the enum values, because the position is the value: entry 8 is
// "ElementCreated". A name left out at the end would compile and leave an empty entry.
constexpr std::array<std::string_view, GeneralSoundTypesCount> Names = {
    "GeneralButtonClick",
    "GeneralPopupClose",
    "ElementDeletedFromPanel",
    "ElementDeletedFromMachine",
    "ElementAddedToMachine",
    "ElementAddedToFixedPanel",
    "PrepareButtonOk",
    "PrepareButtonFail",
    "ElementCreated",
    "ElementDuplicate",
    "SettingsMenuTap",
    "CollectionMenuTap",
    "AchievementsMenuTap",
    "ShopIconTap",
    "AchievementGranted",
    "RewardClaimedEnergy",
    "RewardClaimedSuperEnergy",
    "RewardClaimedCoins",
    "RewardClaimOnlyExp",
    "RewardClaimedWordPackWord",
    "AfterPrepareOkMachineSoundTime",
};

} // namespace

std::string_view ToString(GeneralSoundTypes kind) {
    // A negative value becomes a huge index, so the one upper check rejects it too and gives an
    // empty name.
    const auto index = static_cast<std::size_t>(kind);
    return index < Names.size() ? Names[index] : std::string_view{};
}

// The match is exact, including case; an unknown name gives no value.
std::optional<GeneralSoundTypes> ParseGeneralSoundType(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<GeneralSoundTypes>(i);
    return std::nullopt;
}
