#pragma once
// One picture of a combo card's list; the name only labels it.
#include <memory>
#include <string>

#include "Platform/Math/Vector2.h"

namespace Platform {
class Sprite;
}

struct ComboIcon {
    std::string name;
    std::shared_ptr<Platform::Sprite> icon;
    Platform::Color tint = Platform::Color::White();
};
