#pragma once
// One tab of a group: exactly one tab is active, shows its page and its active picture, and cannot be
// tapped; tapping another tab switches the group over to it. Add it after the object's Button and
// Image, which it finds when it wakes.
#include <memory>
#include <vector>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Sprite.h"

class TabButton : public Platform::Component {
public:
    std::vector<Platform::ObjectRef<TabButton>> otherButtons;
    std::shared_ptr<Platform::Sprite> inactiveSprite;
    std::shared_ptr<Platform::Sprite> activeSprite;
    Platform::ObjectRef<Platform::SceneObject> content;
    bool isActivated = false;

    void OnClick();
    void Switch(bool isActive);

protected:
    void Awake() override;

private:
    Platform::ObjectRef<Platform::Button> _button;
    Platform::ObjectRef<Platform::Image> _image;
    Platform::Subscription _click;
};
