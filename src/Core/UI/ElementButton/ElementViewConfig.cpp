/*
 * Answers what an element of a given rarity looks like: three colour tables, a flask sprite and
 * the tint for closed elements. The lookups by rarity go through Index, which turns the rarity
 * into an array position or throws. The flasks are drawn together on the first request from the
 * fill colours and kept, so a later change to those colours does not reach them.
 */
#include "Core/UI/ElementButton/ElementViewConfig.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "Core/UI/UiSprites.h"

using namespace Platform;

ElementViewConfig::ElementViewConfig(TextureMaker makeTexture)
    : rarityFillColors{Color::FromHex(0x8E9AB8), Color::FromHex(0x3D8BFF), Color::FromHex(0xA45CF0),
                       Color::FromHex(0xF2B33D), Color::FromHex(0xFF5FA8)},
      rarityTextColors{Color::FromHex(0xFFFFFF), Color::FromHex(0xFFFFFF), Color::FromHex(0xFFFFFF),
                       Color::FromHex(0x3A2500), Color::FromHex(0xFFFFFF)},
      rarityOutlineColors{Color::FromHex(0x4C5573), Color::FromHex(0x1C4FA8), Color::FromHex(0x5E2B96),
                          Color::FromHex(0xA86D0C), Color::FromHex(0xA8246A)},
      _makeTexture(std::move(makeTexture)),
      _closedMaterial(std::make_shared<IconMaterial>(IconMaterial{Color{0.15f, 0.15f, 0.2f, 0.9f}})) {}

std::size_t ElementViewConfig::Index(int rarity) {
    if (rarity < 0 || rarity > 4)
        throw std::out_of_range("No element look for rarity " + std::to_string(rarity));
    return static_cast<std::size_t>(rarity);
}

Color ElementViewConfig::RarityFillColor(ElementRarity rarity) const {
    return rarityFillColors[Index(static_cast<int>(rarity))];
}
Color ElementViewConfig::RarityTextColor(ElementRarity rarity) const {
    return rarityTextColors[Index(static_cast<int>(rarity))];
}
Color ElementViewConfig::RarityOutlineColor(ElementRarity rarity) const {
    return rarityOutlineColors[Index(static_cast<int>(rarity))];
}

std::shared_ptr<Sprite> ElementViewConfig::FlaskSprite(ElementRarity rarity) {
    return FlaskSprite(static_cast<int>(rarity));
}

std::shared_ptr<Sprite> ElementViewConfig::FlaskSprite(int rarity) {
    // Checked before any drawing, so a bad rarity throws even when there is no texture maker.
    const std::size_t index = Index(rarity);
    if (!_flasksMade && _makeTexture) {
        // Set before the loop, so the set is tried once: a texture that could not be made leaves a
        // null sprite for good.
        _flasksMade = true;
        for (std::size_t i = 0; i < _slimeFlaskSprites.size(); ++i)
            if (auto texture = _makeTexture(DrawFlask(rarityFillColors[i])))
                _slimeFlaskSprites[i] = Sprite::Create(std::move(texture));
    }
    return _slimeFlaskSprites[index];
}

ImageData ElementViewConfig::DrawFlask(Color color, int size) {
    const float s = static_cast<float>(size);
    return UiSprites::Draw(size, size, [&](float u, float v) {
        // The shapes below are fractions of the size, so the flask keeps its form at any size. At
        // 128 the bulb's centre is 15.36 below the middle and its radius is 46.08.
        const float x = (u - 0.5f) * s, y = (0.5f - v) * s; // y up from the centre
        // The bulb: a disc in the lower part; the neck: a rounded bar above it.
        const float bulbY = -0.12f * s, bulbR = 0.36f * s;
        // Distance to the bulb's edge turned into a soft border one pixel wide: 0.5 on the edge
        // itself, 1 from half a pixel inside, 0 from half a pixel outside.
        const float bulb = std::clamp(bulbR - std::hypot(x, y - bulbY) + 0.5f, 0.f, 1.f);
        const float neck = UiSprites::RoundedCoverage(x, y - 0.28f * s, 0.12f * s, 0.16f * s, 0.05f * s, 1);
        const float rim = UiSprites::RoundedCoverage(x, y - 0.43f * s, 0.17f * s, 0.04f * s, 0.03f * s, 1);
        // The largest coverage, not the sum, so the places where neck and bulb overlap get no
        // denser.
        const float a = std::max({bulb, neck, rim});
        if (a <= 0) return Color::Clear();
        // Light from the top left, a darker liquid in the lower half of the bulb.
        const float light = std::clamp(0.5f - (x + y - bulbY) / (2.2f * bulbR), 0.f, 1.f);
        const bool liquid = y < bulbY + 0.05f * s && bulb > 0;
        const float k = liquid ? 0.75f + 0.35f * light : 1.05f + 0.3f * light;
        const float glass = liquid ? 1.f : 0.55f;
        // The factor k can reach 1.35 on glass and 1.1 on liquid, so each channel is capped at 1.
        return Color{std::min(1.f, color.r * k), std::min(1.f, color.g * k), std::min(1.f, color.b * k),
                     a * glass};
    });
}
