#pragma once
// An element-pack card: one flask per item, in the item's rarity.
#include <memory>

#include "Core/UI/Shop/BaseProductView.h"
#include "Platform/Di/Template.h"

namespace Platform {
class DiContainer;
class Sprite;
} // namespace Platform

class PackProductView : public BaseProductView {
public:
    Platform::Template elementSkuViewPrefab;
    Platform::ObjectRef<Platform::SceneObject> elementSkuContainer;
    Platform::DiContainer* container = nullptr;

    void SetElementSku(std::shared_ptr<Platform::Sprite> sprite, int amount);
};
