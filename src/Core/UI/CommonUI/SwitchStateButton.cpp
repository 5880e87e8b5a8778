/*
 * Shows one state object and hides the other.
 */
#include "Core/UI/CommonUI/SwitchStateButton.h"

void SwitchStateButton::Switch(bool isActive) {
    if (activeState) activeState->SetActive(isActive);
    if (inactiveState) inactiveState->SetActive(!isActive);
}
