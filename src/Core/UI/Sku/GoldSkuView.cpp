/*
 * Picks a gold item's picture by inclusive limits: 500 gives index 2, 501 index 3, zero or less
 * index 0.
 */
#include "Core/UI/Sku/GoldSkuView.h"

#include "Core/UI/Sku/SkuPictures.h"

int GoldSkuView::SpriteIndex(int amount) {
    if (amount <= 100) return 0;
    if (amount <= 200) return 1;
    if (amount <= 500) return 2;
    return 3;
}

void GoldSkuView::SetSku(const SkuDto& skuDto) {
    SkuView::SetSku(skuDto);
    ShowSkuPicture(icon, sprites, SpriteIndex(skuDto.amount), "GoldSkuView");
}
