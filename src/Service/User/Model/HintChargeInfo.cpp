/*
 * Copies the wire record by position, so the initializer must follow the declaration order of the
 * fields.
 */
#include "Service/User/Model/HintChargeInfo.h"

HintChargeInfo HintChargeInfo::FromDto(const HintChargeInfoDto& dto) {
    return {dto.hint_charge_amount, dto.unlock_hint_cost, dto.unlock_hint_gold_cost};
}
