#pragma once
// An infinite-energy item: its amount is a duration in seconds (0: for ever), shown as "∞" or in
// whole seconds, minutes or hours ("59 S", "1 M", "2 H").
#include <string>

#include "Core/UI/Sku/SkuView.h"

class InfinityEnergySkuView : public SkuView {
public:
    void SetSku(const SkuDto& skuDto) override;

    static std::string DurationText(int seconds);
};
