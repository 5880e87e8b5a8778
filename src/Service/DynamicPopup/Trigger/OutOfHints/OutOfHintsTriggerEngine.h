#pragma once
// Fires a popup when the player's hint charges drop below the goal's Count.
#include <memory>

#include "Service/DynamicPopup/Trigger/CountTriggerEngine.h"
#include "Service/DynamicPopup/Trigger/TriggerState.h"

class ITipService;

class OutOfHintsTriggerEngine : public CountTriggerEngine<OutOfHintsTriggerState, OutOfHintsTriggerData> {
public:
    static constexpr const char* OutOfHintsTriggerStateKey = "OutOfHintsTriggerStateKey";

    OutOfHintsTriggerEngine(const std::shared_ptr<ITipService>& source,
                            std::shared_ptr<Platform::PlayerPrefs> prefs,
                            std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics);
};
