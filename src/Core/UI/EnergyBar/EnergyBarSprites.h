#pragma once
// The pictures of the energy bar, drawn once per runtime and kept as its service: the slider's fill
// in its ordinary and its overfill colours (rounded, for sliced images) and the lightning icon in
// the same two colours. Without a renderer every sprite is none.
#include <memory>

#include "Platform/UI/Sprite.h"

namespace Platform {
class SceneObject;
}

class EnergyBarSprites {
public:
    static constexpr float FillBorder = 24; // texture pixels of a corner of the fills

    std::shared_ptr<Platform::Sprite> fill;
    std::shared_ptr<Platform::Sprite> overfill;
    std::shared_ptr<Platform::Sprite> energyIcon;
    std::shared_ptr<Platform::Sprite> overfillEnergyIcon;

    static const EnergyBarSprites& Of(const Platform::SceneObject& object);
};
