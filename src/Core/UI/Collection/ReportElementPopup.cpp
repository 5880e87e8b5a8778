/*
 * Builds the rating popup and turns a tap on one of its choices into a backend request. The
 * template lays out the scene objects and fills the popup's references; Create then makes a popup
 * through the popup factory, hands it the element and wires both choices to Send. Send runs in the
 * factory's own task scope and reaches the popup through an ObjectRef. The click listeners hold a
 * plain pointer to the factory, so it has to outlive the popups it makes.
 */
#include "Core/UI/Collection/ReportElementPopup.h"

#include <stdexcept>

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementButton/IElementButtonFactory.h"
#include "Core/UI/Popup/PopupTemplate.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Service/Backend/ElementsBackendService.h"
#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"
#include "Service/User/IUserService.h"

using namespace Platform;

ReportElementPopupFactory::ReportElementPopupFactory(
    std::shared_ptr<IBasePopupFactory<ReportElementPopup>> popupFactory,
    std::shared_ptr<ElementsBackendService> elementsBackendService, std::shared_ptr<IUserService> userService,
    std::shared_ptr<ISoundService> soundService)
    : _popupFactory(std::move(popupFactory)), _elementsBackendService(std::move(elementsBackendService)),
      _userService(std::move(userService)), _soundService(std::move(soundService)) {}

// A missing popup factory throws, while a missing tile or button is skipped, so a reduced template
// still gives a popup.
BasePopup* ReportElementPopupFactory::Create(RectTransform* parent, std::shared_ptr<Element> element) {
    if (!_popupFactory) throw std::runtime_error("ReportElementPopupFactory: no popup factory");
    ReportElementPopup* popup = _popupFactory->Create(parent);
    // Copied before the element is moved into the tile below; a null element gives an empty name.
    const std::string name = element ? element->Name : std::string();
    if (popup->elementButton) popup->elementButton->SetElement(std::move(element));
    // The listeners capture this reference instead of the raw pointer, so that Send can test
    // whether the popup still exists.
    const ObjectRef<ReportElementPopup> self(popup);
    const auto choose = [this, self, name](bool like) {
        _tasks.Start(Send(self, name, like), "send a rating");
    };
    if (popup->likeButton)
        popup->listeners.push_back(popup->likeButton->onClick.AddListener([choose] { choose(true); }));
    if (popup->dislikeButton)
        popup->listeners.push_back(popup->dislikeButton->onClick.AddListener([choose] { choose(false); }));
    return popup;
}

// Takes its arguments by value, because a coroutine can go on after the caller's own variables are
// gone. The request is filled from the popup's field first and the popup is closed last.
Task<> ReportElementPopupFactory::Send(ObjectRef<ReportElementPopup> popup, std::string elementName,
                                       bool like) {
    if (!popup) co_return;
    if (_soundService) SoundServiceExtensions::Play(*_soundService, GeneralSoundTypes::GeneralButtonClick);
    // Both, not only like: a second tap on either would send a second rating.
    if (popup->likeButton) popup->likeButton->interactable = false;
    if (popup->dislikeButton) popup->dislikeButton->interactable = false;
    RateElementDto rating;
    rating.elem_name = std::move(elementName);
    rating.like = like;
    rating.review = popup->reportInputField ? popup->reportInputField->GetText() : std::string();
    rating.user_id = _userService ? _userService->GetUserId() : std::string();
    // The request belongs to the factory's scope and not to the popup, so it may still be running
    // after the popup has closed.
    if (_elementsBackendService)
        _tasks.Start(_elementsBackendService->RateElement(std::move(rating)), "rate an element");
    co_await popup->Close();
}

Template ReportElementPopup::MakeTemplate() {
    return [](RectTransform* parent, DiContainer& container) -> SceneObject* {
        auto& root = PopupTemplate::MakeRoot(parent, "ReportElementPopup");
        auto& popup = root.AddComponent<ReportElementPopup>();
        auto& panel = PopupTemplate::MakePanel(root, {900, 780});
        PopupTemplate::AddTitle(panel, TitleText);
        auto& close = TemplateKit::Anchored(panel, "CloseButton", {1, 1}, {-20, -20}, {90, 90});
        popup.closeButton = &TemplateKit::MakeButton(close, Theme::Error, "X");

        auto& tile = TemplateKit::Anchored(panel, "ElementTile", {0.5f, 1}, {0, -160}, {180, 216});
        // Hangs the tile from its top edge: it starts 160 below the panel's top and ends at 160 +
        // 216 = 376, which leaves 34 units above the review field at 410.
        tile.Transform().pivot = {0.5f, 1};
        // Without a button factory elementButton stays null, which Create checks. The tile gets no
        // element here, since the template is not made for a particular one.
        if (auto factory = container.TryResolve<IElementButtonFactory>())
            popup.elementButton = factory->Create(&tile.Transform(), nullptr);

        auto& field = TemplateKit::Row(panel, "ReportInputField", 410, Theme::ButtonHeight, Theme::Margin,
                                       Theme::Margin);
        popup.reportInputField = &TemplateKit::MakeInputField(field, "Write a review (optional)");

        // Two equal buttons and a gap of 24 fill the panel's 900 units between the margins. A
        // margin of 40, for example, would give (900 - 80 - 24) / 2 = 398 for each, with the
        // second starting at 40 + 398 + 24 = 462 and ending at 860.
        const float width = (900 - 2 * Theme::Margin - 24) / 2;
        const auto choice = [&panel, width](const char* name, const char* caption, float left, Color face) {
            auto& object = TemplateKit::Anchored(panel, name, {0, 0}, {left, Theme::Margin},
                                                 {width, Theme::ButtonHeight});
            object.Transform().pivot = {0, 0};
            return &TemplateKit::MakeButton(object, face, caption);
        };
        popup.likeButton = choice("LikeButton", "Like", Theme::Margin, Theme::Accent);
        popup.dislikeButton =
            choice("DislikeButton", "Dislike", Theme::Margin + width + 24, Theme::ButtonFace);
        PopupTemplate::AddSpinner(root, popup);
        return &root;
    };
}
