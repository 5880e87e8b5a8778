/*
 * Copies both texts by position, with an empty string for an absent one.
 */
#include "Service/User/Model/UserAchievement.h"

UserAchievement UserAchievement::FromDto(const UserAchievementDto& dto) {
    return {dto.achievement_type.value_or(""), dto.identifier.value_or("")};
}
