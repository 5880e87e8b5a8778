/*
 * Connects the gold service's change event to the shared drop logic; only the event is passed on,
 * so source must be non-null here but is not held afterwards.
 */
#include "Service/DynamicPopup/Trigger/OutOfGold/OutOfGoldTriggerEngine.h"

#include "Service/Gold/GoldService.h"

OutOfGoldTriggerEngine::OutOfGoldTriggerEngine(const std::shared_ptr<GoldService>& source,
                                               std::shared_ptr<Platform::PlayerPrefs> prefs,
                                               std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics)
    : CountTriggerEngine(TriggerType::OutOfGold, OutOfGoldTriggerStateKey, source->GoldChanged,
                         std::move(prefs), std::move(crashlytics)) {}
