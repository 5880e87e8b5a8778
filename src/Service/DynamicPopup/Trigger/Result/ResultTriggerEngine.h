#pragma once
// Records each answered combination's outcome (the new element's name for a Success, else empty, and
// the first-in-the-world flag) in each waiting state, and fires when it matches the goal: the same
// flag, and the goal's name absent, empty or equal ignoring case.
#include <memory>

#include "Platform/Di/SignalBus.h"
#include "Platform/Events/Subscription.h"
#include "Service/DynamicPopup/Trigger/TriggerEngine.h"
#include "Service/DynamicPopup/Trigger/TriggerState.h"

struct MergeSignal;

class ResultTriggerEngine : public TriggerEngine<ResultTriggerState, ResultTriggerData> {
public:
    static constexpr const char* ResultTriggerStateKey = "ResultTriggerStateKey";

    ResultTriggerEngine(Platform::SignalBus& signalBus, std::shared_ptr<Platform::PlayerPrefs> prefs,
                        std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics);

protected:
    bool IsTriggered(const ResultTriggerState& triggerState) const override;

private:
    void Merge(const MergeSignal& mergeSignal);

    Platform::Subscription _subscription;
};
