/*
 * Wraps the wire gold amount unchanged, with no range check.
 */
#include "Service/User/Model/UserGoldInfo.h"

UserGoldInfo UserGoldInfo::FromDto(const UserGoldInfoDto& dto) {
    return {dto.gold_amount};
}
