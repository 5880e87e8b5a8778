#pragma once
// The goal records of the trigger types. The same records hold a trigger state's running counters.
#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Time/DateTime.h"

struct TriggerData {
    // Once fired and completed, how long until the state is reset so the popup can fire again.
    std::optional<Platform::Ticks> Cooldown;
};

struct LoginTriggerData : TriggerData {
    std::optional<std::int32_t> LoginCount;
    std::optional<std::int32_t> RepeatCount;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("LoginCount", self.LoginCount);
        field("RepeatCount", self.RepeatCount);
        field("Cooldown", self.Cooldown);
    }
};

struct MergeTriggerData : TriggerData {
    std::optional<std::int32_t> SuccessCount;
    std::optional<std::int32_t> DuplicateCount;
    std::optional<std::int32_t> NothingCount;
    std::optional<std::int32_t> TotalMergeCount;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("SuccessCount", self.SuccessCount);
        field("DuplicateCount", self.DuplicateCount);
        field("NothingCount", self.NothingCount);
        field("TotalMergeCount", self.TotalMergeCount);
        field("Cooldown", self.Cooldown);
    }
};

struct ResultTriggerData : TriggerData {
    std::optional<std::string> ElementName;
    bool FirstEver = false;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("ElementName", self.ElementName);
        field("FirstEver", self.FirstEver);
        field("Cooldown", self.Cooldown);
    }
};

// The goal of the three count engines: fire when the count falls below it.
struct CountTriggerData : TriggerData {
    std::int32_t Count = 0;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("Count", self.Count);
        field("Cooldown", self.Cooldown);
    }
};

struct OutOfEnergyTriggerData : CountTriggerData {};
struct OutOfHintsTriggerData : CountTriggerData {};
struct OutOfGoldTriggerData : CountTriggerData {};
