/*
 * Connects the energy service's change event to the shared drop logic; source is dereferenced
 * here, so it must not be null, and is not kept.
 */
#include "Service/DynamicPopup/Trigger/OutOfEnergy/OutOfEnergyTriggerEngine.h"

#include "Service/EnergyBar/EnergyBarService.h"

OutOfEnergyTriggerEngine::OutOfEnergyTriggerEngine(
    const std::shared_ptr<EnergyBarService>& source, std::shared_ptr<Platform::PlayerPrefs> prefs,
    std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics)
    : CountTriggerEngine(TriggerType::OutOfEnergy, OutOfEnergyTriggerStateKey, source->EnergyChanged,
                         std::move(prefs), std::move(crashlytics)) {}
