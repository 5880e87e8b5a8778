/*
 * Copies experience and level as sent, without recomputing either; a missing or bad update date
 * throws and fails the conversion.
 */
#include "Service/User/Model/UserProgress.h"

#include "Service/User/Model/UserDateParse.h"

UserProgress UserProgress::FromDto(const UserProgressDto& dto) {
    UserProgress progress;
    progress.Experience = dto.experience;
    progress.Level = dto.level;
    progress.NextLevelExperience = dto.next_level_experience;
    progress.UpdateDate = UserDateParse::Strict(dto.update_date, "user_progress.update_date");
    return progress;
}
