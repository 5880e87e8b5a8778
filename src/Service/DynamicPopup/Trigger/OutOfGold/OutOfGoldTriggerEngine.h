#pragma once
// Fires a popup when the player's gold drops below the goal's Count.
#include <memory>

#include "Service/DynamicPopup/Trigger/CountTriggerEngine.h"
#include "Service/DynamicPopup/Trigger/TriggerState.h"

class GoldService;

class OutOfGoldTriggerEngine : public CountTriggerEngine<OutOfGoldTriggerState, OutOfGoldTriggerData> {
public:
    static constexpr const char* OutOfGoldTriggerStateKey = "OutOfGoldTriggerStateKey";

    OutOfGoldTriggerEngine(const std::shared_ptr<GoldService>& source,
                           std::shared_ptr<Platform::PlayerPrefs> prefs,
                           std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics);
};
