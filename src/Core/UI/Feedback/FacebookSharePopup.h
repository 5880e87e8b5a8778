#pragma once
// A popup with one button that shares a link to the game through the feedback manager.
#include "Core/UI/Popup/BasePopup.h"
#include "Platform/Di/Template.h"

class FeedbackManager;

class FacebookSharePopup : public BasePopup {
public:
    static constexpr const char* TitleText = "Tell your friends";
    static constexpr const char* MessageText = "Share the game on your timeline.";
    static constexpr const char* ShareText = "Share";

    Platform::ObjectRef<Platform::Button> shareButton;

    // Needs FeedbackManager bound in the container.
    static Platform::Template MakeTemplate();

protected:
    void InjectServices(Platform::DiContainer& container) override;
    void Initialize() override;

private:
    Platform::ObjectRef<FeedbackManager> _feedbackManager;
    Platform::Subscription _share;
};
