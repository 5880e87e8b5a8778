#pragma once
// Fires a popup at the service's starts: counts every start (one AddPopups call) in each state, fires
// once the goal's LoginCount is reached and then shows the popup again at each later start until
// RepeatCount showings in all; the state is completed at the start after the last showing (at once
// for a RepeatCount of 1 or less). Without a RepeatCount it shows at every start from then on.
#include <memory>

#include "Service/DynamicPopup/Trigger/TriggerEngine.h"
#include "Service/DynamicPopup/Trigger/TriggerState.h"

class LoginTriggerEngine : public TriggerEngine<LoginTriggerState, LoginTriggerData> {
public:
    static constexpr const char* TriggerStateKey = "LoginTriggerState";

    LoginTriggerEngine(std::shared_ptr<Platform::PlayerPrefs> prefs,
                       std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics);

protected:
    std::vector<TriggeredPopup<BaseDynamicPopupModel>>
    AddDefinitions(const std::vector<std::shared_ptr<BaseDynamicPopupModel>>& popups,
                   DynamicPopupType type) override;
    bool CheckIfTriggered(LoginTriggerState& triggerState) override;
    bool IsTriggered(const LoginTriggerState& triggerState) const override;
};
