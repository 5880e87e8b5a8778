#pragma once
// The pictures of the element pack popup, drawn once per runtime: the closed and the open box and
// the frames of the puff of smoke.
#include <memory>
#include <vector>

#include "Platform/UI/Sprite.h"

namespace Platform {
class SceneObject;
}

struct ElementPackPictures {
    std::shared_ptr<Platform::Sprite> closedBox;
    std::shared_ptr<Platform::Sprite> openBox;
    std::vector<std::shared_ptr<Platform::Sprite>> smoke;

    // Empty where nothing draws.
    static const ElementPackPictures& Of(const Platform::SceneObject& object);
};
