#pragma once
// A frame-by-frame picture animation: each sprite shown for frameDuration engine frames, forward, and
// with `reverse` back again from the last (which then shows twice in a row).
#include <memory>
#include <vector>

#include "Platform/Math/Vector2.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Task.h"
#include "Platform/UI/Sprite.h"

namespace Platform {
class Image;
}

class SpriteAnimation : public Platform::Component {
public:
    std::vector<std::shared_ptr<Platform::Sprite>> sprites;
    Platform::ObjectRef<Platform::Image> image;
    int frameDuration = 1;

    // Completes after the wait of the final frame; quietly when the animation goes away.
    Platform::Task<> RunAnimation(bool reverse);
    Platform::Color GetColor() const;
    void SetColor(Platform::Color color);
};
