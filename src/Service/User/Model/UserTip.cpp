/*
 * Converts the unlocked entries in order; a missing list throws, an empty one gives no tips.
 */
#include "Service/User/Model/UserTip.h"

#include <stdexcept>

UserTip UserTip::FromDto(const UserTipDto& dto) {
    if (!dto.unlocked_hints) throw std::runtime_error("user_hints.unlocked_hints is missing");
    UserTip tip;
    tip.TipModels.reserve(dto.unlocked_hints->size());
    // One entry that throws fails the whole list.
    for (const auto& entry : *dto.unlocked_hints)
        tip.TipModels.push_back(TipModel::FromDto(entry));
    return tip;
}
