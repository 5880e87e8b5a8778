#pragma once
// A switch button that shows one of two pictures and cannot be tapped while active.
#include <memory>

#include "Core/UI/CommonUI/SwitchButton.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Sprite.h"

class SwitchSpriteButton : public SwitchButton {
public:
    std::shared_ptr<Platform::Sprite> inactiveSprite;
    std::shared_ptr<Platform::Sprite> activeSprite;
    Platform::ObjectRef<Platform::Image> image;

    void Switch(bool isActive) override;
};
