#pragma once
// A gold item: the amount and a picture that grows with it (four pictures, the smallest first).
#include <memory>
#include <vector>

#include "Core/UI/Sku/SkuView.h"
#include "Platform/UI/Sprite.h"

namespace Platform {
class Image;
}

class GoldSkuView : public SkuView {
public:
    // Set by the template.
    Platform::ObjectRef<Platform::Image> icon;
    std::vector<std::shared_ptr<Platform::Sprite>> sprites;

    void SetSku(const SkuDto& skuDto) override;

    // The picture of an amount: up to 100, up to 200, up to 500, more.
    static int SpriteIndex(int amount);
};
