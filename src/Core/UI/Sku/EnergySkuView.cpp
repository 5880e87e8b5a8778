/*
 * Picks one of three energy pictures by inclusive limits: 200 gives index 0, 201 index 1 and 401
 * index 2.
 */
#include "Core/UI/Sku/EnergySkuView.h"

#include "Core/UI/Sku/SkuPictures.h"

int EnergySkuView::SpriteIndex(int amount) {
    if (amount <= 200) return 0;
    if (amount <= 400) return 1;
    return 2;
}

void EnergySkuView::SetSku(const SkuDto& skuDto) {
    SkuView::SetSku(skuDto);
    ShowSkuPicture(icon, sprites, SpriteIndex(skuDto.amount), "EnergySkuView");
}
