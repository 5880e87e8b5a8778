/*
 * Feeds merge signals from the bus into the waiting trigger states. The constructor subscribes,
 * and Merge hands each signal to the base's RecordInWaitingStates, which writes a state's data and
 * then calls back into IsTriggered to compare it with the goal.
 */
#include "Service/DynamicPopup/Trigger/Result/ResultTriggerEngine.h"

#include "Platform/Text/TextInfo.h"
#include "Service/Events/MergeSignal.h"

ResultTriggerEngine::ResultTriggerEngine(Platform::SignalBus& signalBus,
                                         std::shared_ptr<Platform::PlayerPrefs> prefs,
                                         std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics)
    : TriggerEngine(TriggerType::Result, ResultTriggerStateKey, std::move(prefs), std::move(crashlytics)),
      _subscription(signalBus.Subscribe<MergeSignal>([this](const MergeSignal& signal) { Merge(signal); })) {}

void ResultTriggerEngine::Merge(const MergeSignal& mergeSignal) {
    // The subscription exists from construction, so a signal can arrive before Init has loaded the
    // states.
    if (!IsInitialized) return;
    const bool success =
        mergeSignal.CombinationResult == CombinationResult::Success && mergeSignal.ResultElement;
    try {
        RecordInWaitingStates([&](ResultTriggerData& data) {
            data.ElementName = success ? mergeSignal.ResultElement->Name : std::string();
            data.FirstEver = mergeSignal.IsFirstEver;
        });
        // A firing saves the list itself; this save keeps outcomes that were recorded without
        // firing.
        SaveTriggerStates();
    } catch (const std::exception& e) {
        Platform::Log::Error("The result trigger failed: {}", e.what());
    }
}

bool ResultTriggerEngine::IsTriggered(const ResultTriggerState& triggerState) const {
    const auto& goal = OrEmpty(triggerState.Goal);
    const auto& data = OrEmpty(triggerState.Data);
    if (data.FirstEver != goal.FirstEver) return false;
    // A goal without a name accepts failures too: with FirstEver false on both sides, an
    // unsuccessful merge fires it.
    if (!goal.ElementName || goal.ElementName->empty()) return true;
    return Platform::TextInfo::ToLower(*goal.ElementName) ==
           Platform::TextInfo::ToLower(data.ElementName.value_or(""));
}
