#pragma once
// The test screen's view: a title and a close button.
#include "Core/Views/UIView.h"
#include "Platform/Di/Template.h"
#include "Platform/Scene/ObjectRef.h"

namespace Platform {
class Button;
}

class ExtraModeUIView : public UIView {
public:
    static constexpr const char* TitleText = "Test Screen";
    static constexpr const char* CloseText = "Close";

    Platform::ObjectRef<Platform::Button> closeButton;

    static Platform::Template MakeTemplate();
};
