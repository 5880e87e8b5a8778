#pragma once
// The look asset of element tiles: five colours of each kind, one per rarity (Common 0 to Divine 4),
// flask pictures drawn from the fill colours on first use, and the locked look (a dark tint).
// A rarity outside the five is refused with std::out_of_range.
#include <array>
#include <functional>
#include <memory>

#include "Core/UI/ElementButton/IElementViewConfig.h"
#include "Platform/Render/IRenderer.h"

class ElementViewConfig : public IElementViewConfig {
public:
    using TextureMaker = std::function<std::shared_ptr<Platform::Texture>(const Platform::ImageData&)>;

    // makeTexture: none when nothing draws (the flasks are then none).
    explicit ElementViewConfig(TextureMaker makeTexture);

    std::array<Platform::Color, 5> rarityFillColors;
    std::array<Platform::Color, 5> rarityTextColors;
    std::array<Platform::Color, 5> rarityOutlineColors;

    Platform::Color RarityFillColor(ElementRarity rarity) const override;
    Platform::Color RarityTextColor(ElementRarity rarity) const override;
    Platform::Color RarityOutlineColor(ElementRarity rarity) const override;
    std::shared_ptr<Platform::Sprite> FlaskSprite(ElementRarity rarity) override;
    std::shared_ptr<Platform::Sprite> FlaskSprite(int rarity) override;
    std::shared_ptr<const IconMaterial> ClosedMaterial() const override { return _closedMaterial; }

    // The flask picture of a colour: a round-bottomed flask, lit from the top left.
    static Platform::ImageData DrawFlask(Platform::Color color, int size = 128);

private:
    static std::size_t Index(int rarity);

    TextureMaker _makeTexture;
    std::array<std::shared_ptr<Platform::Sprite>, 5> _slimeFlaskSprites;
    bool _flasksMade = false;
    std::shared_ptr<const IconMaterial> _closedMaterial;
};
