/*
 * Swaps the picture and blocks taps on the active button.
 */
#include "Core/UI/CommonUI/SwitchSpriteButton.h"

void SwitchSpriteButton::Switch(bool isActive) {
    if (image) image->sprite = isActive ? activeSprite : inactiveSprite;
    if (button) button->interactable = !isActive;
}
