#pragma once
// A button that puts the text of its field on the clipboard (the player id, in the settings popup).
// Add it after the object's Button, which it wires when it is constructed.
#include <memory>

#include "Platform/Events/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace Platform {
class Clipboard;
class InputField;
} // namespace Platform

class CopyButton : public Platform::Component {
public:
    Platform::ObjectRef<Platform::InputField> inputField;

    void Construct(std::shared_ptr<Platform::Clipboard> clipboard);
    void Copy();

private:
    std::shared_ptr<Platform::Clipboard> _clipboard;
    Platform::Subscription _click;
};
