#pragma once
// The element look: per-rarity colours and flask pictures, and the locked look of closed elements.
#include <memory>

#include "Platform/Math/Vector2.h"
#include "Platform/UI/Sprite.h"
#include "Service/Elements/ElementRarity.h"

// How an icon is drawn: the tint multiplied into its colour.
struct IconMaterial {
    Platform::Color tint = Platform::Color::White();
};

class IElementViewConfig {
public:
    virtual ~IElementViewConfig() = default;
    virtual Platform::Color RarityFillColor(ElementRarity rarity) const = 0;
    virtual Platform::Color RarityTextColor(ElementRarity rarity) const = 0;
    virtual Platform::Color RarityOutlineColor(ElementRarity rarity) const = 0;
    virtual std::shared_ptr<Platform::Sprite> FlaskSprite(ElementRarity rarity) = 0;
    virtual std::shared_ptr<Platform::Sprite> FlaskSprite(int rarity) = 0;
    virtual std::shared_ptr<const IconMaterial> ClosedMaterial() const = 0;
};
