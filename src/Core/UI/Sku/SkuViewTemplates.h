#pragma once
// Our templates of the reward-item views, small and large: a card with a picture and the amount
// below it (the one-element card shows the element's name instead).
#include "Platform/Di/Template.h"
#include "Platform/Math/Vector2.h"

class SkuViewTemplates {
public:
    static constexpr Platform::Vector2 SmallSize{176, 216};
    static constexpr Platform::Vector2 LargeSize{256, 312};

    static Platform::Template Default(bool large);
    static Platform::Template Gold(bool large);
    static Platform::Template Energy(bool large);
    static Platform::Template Hint(bool large);
    static Platform::Template ElementPack(bool large);
    static Platform::Template AppModifier(bool large);
    static Platform::Template InfinityEnergy(bool large);
    static Platform::Template Blueprint(bool large);
    static Platform::Template OneElementLarge();
};
