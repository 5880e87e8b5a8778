/*
 * Switches a tab group without a shared owner: the tapped tab turns the others off, then itself
 * on.
 */
#include "Core/UI/CommonUI/TabButton.h"

void TabButton::Awake() {
    _button = Object().GetComponent<Platform::Button>();
    _image = Object().GetComponent<Platform::Image>();
    if (_button) _click = _button->onClick.AddListener([this] { OnClick(); });
}

void TabButton::OnClick() {
    if (isActivated) return;
    for (const auto& other : otherButtons)
        if (other) other->Switch(false);
    Switch(true);
}

// Changes this tab alone; code that calls it directly must switch the others itself.
void TabButton::Switch(bool isActive) {
    isActivated = isActive;
    if (content) content->SetActive(isActive);
    if (_button) _button->interactable = !isActive;
    if (_image) _image->sprite = isActive ? activeSprite : inactiveSprite;
}
