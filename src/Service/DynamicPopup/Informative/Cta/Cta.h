#pragma once
// The call to action of an informative popup.
#include <optional>
#include <string>

#include "Platform/Json/Json.h"
#include "Service/DynamicPopup/Informative/Cta/CtaType.h"

struct Cta {
    CtaType Type = CtaType::Link;
    std::optional<std::string> ButtonText;
    // LinkCtaData for Link, RewardLinkCtaData otherwise; an object or a text holding its JSON, read
    // by the views (Platform::Json::Embedded).
    std::optional<Platform::Json::Value> Data;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("Type", self.Type);
        field("ButtonText", self.ButtonText);
        field("Data", self.Data);
    }
};
