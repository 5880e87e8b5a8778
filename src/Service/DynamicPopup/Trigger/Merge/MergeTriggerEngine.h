#pragma once
// Counts every answered combination by outcome and in all in each waiting state, and fires once every
// count the goal sets is reached (a goal that sets none fires at the first combination).
#include <memory>

#include "Platform/Di/SignalBus.h"
#include "Platform/Events/Subscription.h"
#include "Service/DynamicPopup/Trigger/TriggerEngine.h"
#include "Service/DynamicPopup/Trigger/TriggerState.h"

struct MergeSignal;

class MergeTriggerEngine : public TriggerEngine<MergeTriggerState, MergeTriggerData> {
public:
    static constexpr const char* MergeTriggerStateKey = "MergeTriggerStateKey";

    MergeTriggerEngine(Platform::SignalBus& signalBus, std::shared_ptr<Platform::PlayerPrefs> prefs,
                       std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics);

protected:
    bool IsTriggered(const MergeTriggerState& triggerState) const override;

private:
    void Merge(const MergeSignal& mergeSignal);

    Platform::Subscription _subscription;
};
