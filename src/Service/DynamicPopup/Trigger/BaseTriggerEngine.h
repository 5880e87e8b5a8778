#pragma once
// What every trigger engine offers its popup service: the firing event, Init, AddPopups and
// SetCompleted.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Events/Event.h"
#include "Service/DynamicPopup/BaseDynamicPopupModel.h"
#include "Service/DynamicPopup/DynamicPopupType.h"
#include "Service/DynamicPopup/Trigger/TriggeredPopup.h"

class BaseTriggerEngine {
public:
    virtual ~BaseTriggerEngine() = default;

    // The id of a popup that fired (or, for the login engine, shows again); raised synchronously.
    Platform::Event<std::string> OnPopupTriggered;

    // Completes the first state of that popup and saves; nothing for an unknown id or before Init.
    virtual void SetCompleted(const std::string& popupId) = 0;
    // Once per service start, before anything else: loads the family's stored states.
    virtual void Init(DynamicPopupType type) = 0;

    // Takes the family's definitions: states for new ones, goals afresh, states of gone ones removed,
    // saved. Returns the popups that fired earlier and are still active. Throws when a goal cannot be
    // read (nothing is removed or saved then).
    template <class TModel>
    std::vector<TriggeredPopup<TModel>> AddPopups(const std::vector<std::shared_ptr<TModel>>& popups,
                                                  DynamicPopupType type) {
        const std::vector<std::shared_ptr<BaseDynamicPopupModel>> definitions(popups.begin(), popups.end());
        std::vector<TriggeredPopup<TModel>> result;
        for (auto& triggered : AddDefinitions(definitions, type))
            result.emplace_back(std::static_pointer_cast<TModel>(triggered.Popup), triggered.TriggeredAt);
        return result;
    }

protected:
    virtual std::vector<TriggeredPopup<BaseDynamicPopupModel>>
    AddDefinitions(const std::vector<std::shared_ptr<BaseDynamicPopupModel>>& popups,
                   DynamicPopupType type) = 0;
};
