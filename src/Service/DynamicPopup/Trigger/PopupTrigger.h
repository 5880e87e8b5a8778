#pragma once
// What fires a definition: the trigger type and its goal, kept as raw JSON until an engine takes it.
#include <optional>

#include "Platform/Json/Json.h"
#include "Service/DynamicPopup/Trigger/TriggerType.h"

struct PopupTrigger {
    TriggerType Type = TriggerType::Login;
    // The goal record's members as an object or as a text holding its JSON; absent or null: no member set.
    std::optional<Platform::Json::Value> Data;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("Type", self.Type);
        field("Data", self.Data);
    }
};
