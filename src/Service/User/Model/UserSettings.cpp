/*
 * Wraps the wire slot count unchanged, with no range check.
 */
#include "Service/User/Model/UserSettings.h"

UserSettings UserSettings::FromDto(const UserSettingsDto& dto) {
    return {dto.number_of_slots};
}
