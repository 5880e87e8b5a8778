/*
 * Turns each AddPopups call into one counted start. The base class first brings the states in line
 * with the definitions, then the loop counts the start, shows fired popups again or fires waiting
 * ones, and a final save stores the counts. Popups that fire in this loop are announced by the
 * event and are not added to the returned list.
 */
#include "Service/DynamicPopup/Trigger/Login/LoginTriggerEngine.h"

LoginTriggerEngine::LoginTriggerEngine(std::shared_ptr<Platform::PlayerPrefs> prefs,
                                       std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics)
    : TriggerEngine(TriggerType::Login, TriggerStateKey, std::move(prefs), std::move(crashlytics)) {}

std::vector<TriggeredPopup<BaseDynamicPopupModel>>
LoginTriggerEngine::AddDefinitions(const std::vector<std::shared_ptr<BaseDynamicPopupModel>>& popups,
                                   DynamicPopupType type) {
    auto result = TriggerEngine::AddDefinitions(popups, type);
    // By index: a handler of the event may complete states of this list.
    for (std::size_t i = 0; i < TriggerStates.size(); ++i) {
        auto& state = TriggerStates[i];
        if (!state.Data) continue;
        // Counted before the goal is checked, so this start can be the one that reaches it.
        state.Data->LoginCount = Incremented(state.Data->LoginCount);
        const auto goalRepeats = state.Goal ? state.Goal->RepeatCount : std::nullopt;
        if (state.IsTriggered) {
            if (state.IsCompleted) continue;
            state.Data->RepeatCount = Incremented(state.Data->RepeatCount);
            // With a RepeatCount of 3, the firing start records 1 and the next two show at 2 and
            // 3; the one after makes 4 and completes without showing.
            if (goalRepeats && *state.Data->RepeatCount > *goalRepeats)
                state.SetCompleted();
            else
                OnPopupTriggered.Invoke(state.PopupId);
            continue;
        }
        if (!CheckIfTriggered(state)) continue;
        // Looked up again because CheckIfTriggered has just run the event's handlers.
        auto& fired = TriggerStates[i];
        fired.Data->RepeatCount = 1;
        if (goalRepeats && *goalRepeats <= 1) fired.SetCompleted();
    }
    SaveTriggerStates();
    return result;
}

bool LoginTriggerEngine::CheckIfTriggered(LoginTriggerState& triggerState) {
    if (!IsTriggered(triggerState)) return false;
    triggerState.SetTriggered();
    // Saved before the event, so the firing is already stored when handlers run.
    SaveTriggerStates();
    OnPopupTriggered.Invoke(triggerState.PopupId);
    return true;
}

bool LoginTriggerEngine::IsTriggered(const LoginTriggerState& triggerState) const {
    const auto& goal = OrEmpty(triggerState.Goal);
    // A goal without a LoginCount is met at the first start.
    if (!goal.LoginCount) return true;
    return OrEmpty(triggerState.Data).LoginCount.value_or(0) >= *goal.LoginCount;
}
