#include "Core/UI/Sku/InfinityEnergySkuView.h"

#include "Platform/UI/Text.h"

std::string InfinityEnergySkuView::DurationText(int seconds) {
    if (seconds == 0) return "\u221E";
    if (seconds > 0 && seconds < 60) return std::to_string(seconds) + " S";
    if (seconds > 0 && seconds < 3600) return std::to_string(seconds / 60) + " M";
    // Integer division truncates toward zero, as the hours of a negative amount do.
    return std::to_string(seconds / 3600) + " H";
}

void InfinityEnergySkuView::SetSku(const SkuDto& skuDto) {
    if (amountText) amountText->text = DurationText(skuDto.amount);
}
