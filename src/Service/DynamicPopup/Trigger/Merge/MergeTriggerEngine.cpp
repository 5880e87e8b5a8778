/*
 * Adds each merge signal to the waiting states' counts and lets the base class fire those whose
 * goal is then met. The subscription begins in the constructor, but signals have no effect until
 * Init has loaded the states. Counts build up across signals, so the list is saved after each one
 * and not only on a firing.
 */
#include "Service/DynamicPopup/Trigger/Merge/MergeTriggerEngine.h"

#include "Service/Events/MergeSignal.h"

MergeTriggerEngine::MergeTriggerEngine(Platform::SignalBus& signalBus,
                                       std::shared_ptr<Platform::PlayerPrefs> prefs,
                                       std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics)
    : TriggerEngine(TriggerType::Merge, MergeTriggerStateKey, std::move(prefs), std::move(crashlytics)),
      _subscription(signalBus.Subscribe<MergeSignal>([this](const MergeSignal& signal) { Merge(signal); })) {}

void MergeTriggerEngine::Merge(const MergeSignal& mergeSignal) {
    // Counting before the stored states are loaded would have nothing valid to add to.
    if (!IsInitialized) return;
    try {
        RecordInWaitingStates([&](MergeTriggerData& data) {
            // Exactly one outcome count rises per signal, while the total below rises whatever the
            // outcome.
            switch (mergeSignal.CombinationResult) {
            case CombinationResult::Success:
                data.SuccessCount = Incremented(data.SuccessCount);
                break;
            case CombinationResult::Nothing:
                data.NothingCount = Incremented(data.NothingCount);
                break;
            case CombinationResult::Duplicate:
                data.DuplicateCount = Incremented(data.DuplicateCount);
                break;
            }
            data.TotalMergeCount = Incremented(data.TotalMergeCount);
        });
        SaveTriggerStates();
    } catch (const std::exception& e) {
        // The exception stops here, so a failing trigger does not disturb whoever sent the signal.
        Platform::Log::Error("The merge trigger failed: {}", e.what());
    }
}

// All set counts must be reached together: with SuccessCount 3 and TotalMergeCount 10, three
// successes in nine merges do not fire, but a tenth merge of any outcome does.
bool MergeTriggerEngine::IsTriggered(const MergeTriggerState& triggerState) const {
    const auto& goal = OrEmpty(triggerState.Goal);
    const auto& data = OrEmpty(triggerState.Data);
    const auto reached = [](std::optional<std::int32_t> recorded, std::optional<std::int32_t> wanted) {
        // A count the goal leaves out is met; a recorded count that is missing is taken as 0.
        return !wanted || recorded.value_or(0) >= *wanted;
    };
    return reached(data.SuccessCount, goal.SuccessCount) &&
           reached(data.DuplicateCount, goal.DuplicateCount) &&
           reached(data.NothingCount, goal.NothingCount) &&
           reached(data.TotalMergeCount, goal.TotalMergeCount);
}
