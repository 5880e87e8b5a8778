#pragma once
// The pictures of the reward-item templates, drawn once per runtime: coins of four sizes, energy
// bolts of three, a hint bulb, a blueprint, a slot, a gift and a pack's question mark.
#include <memory>
#include <vector>

#include "Platform/UI/Sprite.h"

namespace Platform {
class SceneObject;
}

struct SkuSprites {
    std::vector<std::shared_ptr<Platform::Sprite>> coins;
    std::vector<std::shared_ptr<Platform::Sprite>> bolts;
    std::shared_ptr<Platform::Sprite> hint;
    std::shared_ptr<Platform::Sprite> blueprint;
    std::shared_ptr<Platform::Sprite> slot;
    std::shared_ptr<Platform::Sprite> gift;

    // The pictures of the object's runtime, made on first use; empty where nothing draws.
    static const SkuSprites& Of(const Platform::SceneObject& object);
};
