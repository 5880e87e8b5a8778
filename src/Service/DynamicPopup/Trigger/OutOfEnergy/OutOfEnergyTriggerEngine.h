/*
 * Binds the shared drop logic to the energy state and data types; with a Count of 5, a drop from 6
 * to 4 fires but a drop from 6 to 5 does not.
 */
#pragma once
// Fires a popup when the player's energy drops below the goal's Count.
#include <memory>

#include "Service/DynamicPopup/Trigger/CountTriggerEngine.h"
#include "Service/DynamicPopup/Trigger/TriggerState.h"

class EnergyBarService;

class OutOfEnergyTriggerEngine : public CountTriggerEngine<OutOfEnergyTriggerState, OutOfEnergyTriggerData> {
public:
    // Passed to the base as the key for stored states.
    static constexpr const char* OutOfEnergyTriggerStateKey = "OutOfEnergyTriggerStateKey";

    OutOfEnergyTriggerEngine(const std::shared_ptr<EnergyBarService>& source,
                             std::shared_ptr<Platform::PlayerPrefs> prefs,
                             std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics);
};
