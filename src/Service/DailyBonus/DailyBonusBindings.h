#pragma once
// Binds the daily bonus service and registers its starts: Init in the "Services" step, the offer
// once the main screen's pending rewards are done.
namespace Platform {
class DiContainer;
}

void BindDailyBonus(Platform::DiContainer& container);
