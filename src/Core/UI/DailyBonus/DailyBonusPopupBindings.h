#pragma once
// Binds the daily-bonus popup and the daily bonus's way to the popup hub.
namespace Platform {
class DiContainer;
}

void BindDailyBonusPopup(Platform::DiContainer& container);
