#pragma once
// Binds the reward popup with its claim-running factory, the element pack popup, and the reward
// popup's opener for services.
namespace Platform {
class DiContainer;
}

void BindRewardablePopup(Platform::DiContainer& container);
