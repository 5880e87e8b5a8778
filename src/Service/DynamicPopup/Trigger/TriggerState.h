#pragma once
// One popup's trigger state, as an engine keeps it and stores it.
#include <optional>
#include <string>

#include "Platform/Time/DateTime.h"
#include "Service/DynamicPopup/DynamicPopupType.h"
#include "Service/DynamicPopup/Trigger/TriggerData.h"

template <class T> struct TriggerState {
    DynamicPopupType Type = DynamicPopupType::Informative; // the popup family, not the trigger type
    std::string PopupId;
    bool IsTriggered = false;
    bool IsCompleted = false; // fires no more until a cooldown resets the state
    std::optional<Platform::DateTimeOffset> TriggeredAt;
    std::optional<Platform::DateTimeOffset> CompletedAt;
    std::optional<T> Data; // the engine's running counters or last observed values
    std::optional<T> Goal; // from the definition's trigger

    void SetTriggered() {
        IsTriggered = true;
        TriggeredAt = Platform::DateTime::UtcNow();
    }
    void SetCompleted() {
        IsCompleted = true;
        CompletedAt = Platform::DateTime::UtcNow();
    }

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("Type", self.Type);
        field("PopupId", self.PopupId);
        field("IsTriggered", self.IsTriggered);
        field("IsCompleted", self.IsCompleted);
        field("TriggeredAt", self.TriggeredAt);
        field("CompletedAt", self.CompletedAt);
        field("Data", self.Data);
        field("Goal", self.Goal);
    }
};

struct LoginTriggerState : TriggerState<LoginTriggerData> {};
struct MergeTriggerState : TriggerState<MergeTriggerData> {};
struct ResultTriggerState : TriggerState<ResultTriggerData> {};
struct OutOfEnergyTriggerState : TriggerState<OutOfEnergyTriggerData> {};
struct OutOfHintsTriggerState : TriggerState<OutOfHintsTriggerData> {};
struct OutOfGoldTriggerState : TriggerState<OutOfGoldTriggerData> {};
