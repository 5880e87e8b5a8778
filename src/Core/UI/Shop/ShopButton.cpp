/*
 * Keeps the shop button's label on the time left to the next daily bonus. Refresh caches that time
 * when the button is constructed, started and after a claim, so Update only compares it with the
 * clock and never asks the service.
 */
#include "Core/UI/Shop/ShopButton.h"

#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Time/TimeSpan.h"
#include "Platform/UI/Text.h"
#include "Service/DailyBonus/DailyBonusService.h"

using namespace Platform;

void ShopButton::Construct(std::shared_ptr<DailyBonusService> dailyBonusService) {
    _dailyBonusService = std::move(dailyBonusService);
    // The service may be null; the button then has no claims to follow and stays on "Ready".
    if (_dailyBonusService)
        _claimed = _dailyBonusService->OnDailyBonusClaimed.Subscribe([this] { Refresh(); });
    Refresh();
}

void ShopButton::Start() {
    // The main screen is made before the loading steps have read the daily bonus.
    Refresh();
}

void ShopButton::Refresh() {
    _nextRewardTime = _dailyBonusService && _dailyBonusService->State()
                          ? _dailyBonusService->GetNextRewardTime().first
                          : DateTime::MinValue();
}

std::string ShopButton::Countdown(const DateTime& validTime) {
    const DateTime now = DateTime::Now();
    // The comparison is strict: at exactly validTime the label still shows a countdown of zero,
    // and "Ready" follows after it.
    return now > validTime ? ReadyText : FormatCountdown(validTime - now);
}

void ShopButton::Update(float) {
    if (timerText) timerText->text = Countdown(_nextRewardTime);
}

ShopButton& ShopButton::Attach(SceneObject& object, Text& timerText, DiContainer& container) {
    auto& button = object.AddComponent<ShopButton>();
    button.timerText = &timerText;
    button.Construct(container.TryResolve<DailyBonusService>());
    return button;
}
