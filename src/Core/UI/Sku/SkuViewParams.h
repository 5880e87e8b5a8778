#pragma once
// What the reward-item factory needs: where the view goes, the item, and whether it is the large form.
#include <utility>

#include "Service/Backend/Dto/RewardDto.h"

namespace Platform {
class RectTransform;
}

struct SkuViewParams {
    SkuViewParams(Platform::RectTransform* parent, ::SkuDto skuDto, bool isLarge)
        : Parent(parent), SkuDto(std::move(skuDto)), IsLarge(isLarge) {}

    Platform::RectTransform* Parent;
    ::SkuDto SkuDto;
    bool IsLarge;
};
