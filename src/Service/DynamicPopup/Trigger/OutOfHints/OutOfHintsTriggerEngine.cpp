/*
 * Connects the tip service's count event to the shared drop logic; source must be non-null, and
 * its full type is included here because the header only declares it.
 */
#include "Service/DynamicPopup/Trigger/OutOfHints/OutOfHintsTriggerEngine.h"

#include "Service/Tips/ITipService.h"

OutOfHintsTriggerEngine::OutOfHintsTriggerEngine(const std::shared_ptr<ITipService>& source,
                                                 std::shared_ptr<Platform::PlayerPrefs> prefs,
                                                 std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics)
    : CountTriggerEngine(TriggerType::OutOfHints, OutOfHintsTriggerStateKey, source->TipCountChanged,
                         std::move(prefs), std::move(crashlytics)) {}
