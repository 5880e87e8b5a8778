/*
 * Copies the wire record by position, so the initializer must follow the declaration order of the
 * fields.
 */
#include "Service/User/Model/BlueprintChargeInfo.h"

BlueprintChargeInfo BlueprintChargeInfo::FromDto(const BlueprintChargeInfoDto& dto) {
    return {dto.blueprint_charge_amount, dto.blueprint_cost};
}
