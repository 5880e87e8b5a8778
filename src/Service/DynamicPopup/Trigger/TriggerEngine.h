#pragma once
// The shared part of the six trigger engines: one engine handles one trigger type for one popup family
// and keeps a state per popup, stored as a JSON list under its key ("<base key>_<family>").
//
// A stored list that cannot be read (the JSON null included) is logged to the crash reporter and
// counts as an empty list: the engine works, and its next save replaces the text. Until Init has run
// the engine adds no popups, completes nothing and ignores its events. Saves put the list into the
// preferences store without flushing it to disk.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Json/Json.h"
#include "Platform/Log/Log.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/Time/DateTime.h"
#include "Service/DynamicPopup/Trigger/BaseTriggerEngine.h"
#include "Service/DynamicPopup/Trigger/TriggerType.h"

template <class TState, class TData> class TriggerEngine : public BaseTriggerEngine {
public:
    void Init(DynamicPopupType type) override {
        _triggerStateKey += "_" + NameOf(type);
        TriggerStates = LoadStates();
        for (auto& state : TriggerStates)
            CheckIfNeedToRerun(state);
        IsInitialized = true;
    }

    void SetCompleted(const std::string& popupId) override {
        if (!IsInitialized) return;
        const auto found = std::find_if(TriggerStates.begin(), TriggerStates.end(),
                                        [&](const TState& state) { return state.PopupId == popupId; });
        if (found == TriggerStates.end()) return;
        found->SetCompleted();
        SaveTriggerStates();
    }

    // For tests and the developer options.
    const std::vector<TState>& States() const { return TriggerStates; }
    bool Initialized() const { return IsInitialized; }
    const std::string& StateKey() const { return _triggerStateKey; }

protected:
    TriggerEngine(TriggerType triggerType, std::string baseKey, std::shared_ptr<Platform::PlayerPrefs> prefs,
                  std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics)
        : _triggerType(triggerType), _triggerStateKey(std::move(baseKey)), _prefs(std::move(prefs)),
          _crashlytics(std::move(crashlytics)) {}

    std::vector<TriggeredPopup<BaseDynamicPopupModel>>
    AddDefinitions(const std::vector<std::shared_ptr<BaseDynamicPopupModel>>& popups,
                   DynamicPopupType type) override {
        if (!IsInitialized) return {};
        std::vector<std::shared_ptr<BaseDynamicPopupModel>> own;
        for (const auto& popup : popups)
            if (popup && popup->Type() == type && popup->Trigger && IsSuitable(popup->Trigger->Type))
                own.push_back(popup);

        const auto now = Platform::DateTime::UtcNow();
        std::vector<TriggeredPopup<BaseDynamicPopupModel>> result;
        for (const auto& popup : own) {
            auto goal = ReadGoal(*popup);
            const auto found = std::find_if(TriggerStates.begin(), TriggerStates.end(),
                                            [&](const TState& state) { return state.PopupId == popup->Id; });
            if (found == TriggerStates.end()) {
                TState state;
                state.Type = type;
                state.PopupId = popup->Id;
                state.Data = TData{};
                state.Goal = std::move(goal);
                TriggerStates.push_back(std::move(state));
                continue;
            }
            found->Goal = std::move(goal);
            if (!found->IsTriggered) continue;
            if (popup->DateRule && popup->DateRule->Duration) {
                if (found->TriggeredAt && *found->TriggeredAt + *popup->DateRule->Duration > now)
                    result.emplace_back(popup, *found->TriggeredAt);
            } else if (!found->IsCompleted) {
                result.emplace_back(popup, Platform::DateTime::MinValue().WithOffset(0));
            }
        }
        std::erase_if(TriggerStates, [&](const TState& state) {
            return state.Type == type && std::none_of(own.begin(), own.end(), [&](const auto& popup) {
                       return popup->Id == state.PopupId;
                   });
        });
        SaveTriggerStates();
        return result;
    }

    // Fires when IsTriggered holds: stamps the state triggered and completed, saves, then raises
    // OnPopupTriggered. True when it fired.
    virtual bool CheckIfTriggered(TState& triggerState) {
        if (!IsTriggered(triggerState)) return false;
        triggerState.SetTriggered();
        triggerState.SetCompleted();
        SaveTriggerStates();
        OnPopupTriggered.Invoke(triggerState.PopupId);
        return true;
    }
    virtual bool IsTriggered(const TState& triggerState) const = 0;

    bool IsSuitable(TriggerType triggerType) const { return triggerType == _triggerType; }

    void SaveTriggerStates() { _prefs->SetString(_triggerStateKey, Platform::Json::Write(TriggerStates)); }

    // A state fired and completed whose goal's cooldown has passed since (strictly) is made new again;
    // its goal stays.
    void CheckIfNeedToRerun(TState& triggerState) const {
        if (!triggerState.IsTriggered || !triggerState.IsCompleted || !triggerState.Goal ||
            !triggerState.Goal->Cooldown || !triggerState.CompletedAt)
            return;
        if (!(*triggerState.CompletedAt + *triggerState.Goal->Cooldown < Platform::DateTime::UtcNow()))
            return;
        triggerState.IsTriggered = false;
        triggerState.IsCompleted = false;
        triggerState.TriggeredAt.reset();
        triggerState.CompletedAt.reset();
        triggerState.Data = TData{};
    }

    // Records an event in each state that has neither fired nor completed, in list order, and fires
    // each whose goal it now meets; a firing raises the event before the next state is looked at.
    template <class Record> void RecordInWaitingStates(Record&& record) {
        for (std::size_t i = 0; i < TriggerStates.size(); ++i) {
            if (TriggerStates[i].IsTriggered || TriggerStates[i].IsCompleted) continue;
            record(DataOf(TriggerStates[i]));
            CheckIfTriggered(TriggerStates[i]);
        }
    }

    // One more than the count (an absent count is 0), stopping at the largest value.
    static std::int32_t Incremented(std::optional<std::int32_t> count) {
        const std::int32_t value = count.value_or(0);
        return value == std::numeric_limits<std::int32_t>::max() ? value : value + 1;
    }

    // The state's counters, made empty when a stored state has none.
    static TData& DataOf(TState& triggerState) {
        if (!triggerState.Data) triggerState.Data = TData{};
        return *triggerState.Data;
    }
    // The record, or an empty one when a stored state has none.
    static const TData& OrEmpty(const std::optional<TData>& record) {
        static const TData none{};
        return record ? *record : none;
    }

    const TriggerType _triggerType;
    std::string _triggerStateKey;
    std::vector<TState> TriggerStates;
    bool IsInitialized = false;

private:
    std::vector<TState> LoadStates() {
        if (!_prefs->HasKey(_triggerStateKey)) return {};
        auto read = Platform::Json::ReadStrict<std::optional<std::vector<TState>>>(
            _prefs->GetString(_triggerStateKey));
        if (read && read->has_value()) return std::move(**read);
        const std::string error = read ? std::string("the stored list is null") : read.Error();
        const std::string line = "Trigger states under " + _triggerStateKey + " cannot be read: " + error;
        if (_crashlytics)
            _crashlytics->Log(line);
        else
            Platform::Log::Error("{}", line);
        return {};
    }

    // The definition's goal record; an absent or null goal has no member set.
    static TData ReadGoal(const BaseDynamicPopupModel& popup) {
        if (!popup.Trigger->Data) return {};
        if (const auto& data = *popup.Trigger->Data;
            data.is_string() &&
            data.get_ref<const std::string&>().find_first_not_of(" \t\r\n") == std::string::npos)
            return {};
        auto json = Platform::Json::Embedded(*popup.Trigger->Data);
        if (!json)
            throw std::runtime_error("The trigger goal of " + popup.Id + " is not JSON: " + json.Error());
        auto goal = Platform::Json::FromValueStrict<std::optional<TData>>(*json);
        if (!goal)
            throw std::runtime_error("The trigger goal of " + popup.Id + " cannot be read: " + goal.Error());
        return goal->value_or(TData{});
    }

    std::shared_ptr<Platform::PlayerPrefs> _prefs;
    std::shared_ptr<Platform::Firebase::Crashlytics> _crashlytics;
};
