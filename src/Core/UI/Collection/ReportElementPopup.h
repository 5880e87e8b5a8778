#pragma once
// The rating popup of one element: its tile, a field for an optional review, and like and dislike.
// Either choice sends one rating to the backend without waiting for it and closes the popup; the
// first choice disables both, so one popup sends one rating.
#include <memory>
#include <string>

#include "Core/UI/Collection/IReportElementPopupFactory.h"
#include "Core/UI/Popup/BasePopup.h"
#include "Core/UI/Popup/BasePopupFactory.h"
#include "Platform/Di/Template.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/TaskScope.h"

namespace Platform {
class Button;
class InputField;
} // namespace Platform

class ElementButton;
class ElementsBackendService;
class IUserService;

class ReportElementPopup : public BasePopup {
public:
    static constexpr const char* TitleText = "Rate the element";

    // Set by the template.
    Platform::ObjectRef<Platform::InputField> reportInputField;
    Platform::ObjectRef<Platform::Button> likeButton;
    Platform::ObjectRef<Platform::Button> dislikeButton;
    Platform::ObjectRef<ElementButton> elementButton;

    static Platform::Template MakeTemplate();
};

class ReportElementPopupFactory : public IReportElementPopupFactory {
public:
    ReportElementPopupFactory(std::shared_ptr<IBasePopupFactory<ReportElementPopup>> popupFactory,
                              std::shared_ptr<ElementsBackendService> elementsBackendService,
                              std::shared_ptr<IUserService> userService,
                              std::shared_ptr<ISoundService> soundService);

    // The popup under the parent, inactive, its tile showing the element and its choices wired.
    BasePopup* Create(Platform::RectTransform* parent, std::shared_ptr<Element> element) override;
    // Disables both choices, starts the rating without waiting for it and closes the popup.
    Platform::Task<> Send(Platform::ObjectRef<ReportElementPopup> popup, std::string elementName, bool like);

private:
    std::shared_ptr<IBasePopupFactory<ReportElementPopup>> _popupFactory;
    std::shared_ptr<ElementsBackendService> _elementsBackendService;
    std::shared_ptr<IUserService> _userService;
    std::shared_ptr<ISoundService> _soundService;
    Platform::TaskScope _tasks; // last: ends the sends before the members they use

public:
    // Its member coroutines end with it.
    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }
};
