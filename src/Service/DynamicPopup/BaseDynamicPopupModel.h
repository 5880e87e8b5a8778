#pragma once
// A server-driven popup definition, one remote-configuration key's JSON. The two families derive from
// it; Type tells them apart.
#include <optional>
#include <string>
#include <vector>

#include "Service/DynamicPopup/Asset.h"
#include "Service/DynamicPopup/DateRule.h"
#include "Service/DynamicPopup/DynamicPopupType.h"
#include "Service/DynamicPopup/Segment.h"
#include "Service/DynamicPopup/Template.h"
#include "Service/DynamicPopup/Trigger/PopupTrigger.h"

class BaseDynamicPopupModel {
public:
    virtual ~BaseDynamicPopupModel() = default;

    // After reading, always the remote-configuration key the definition came from.
    std::string Id;
    std::optional<std::string> Title;
    std::optional<::Template> Template;
    std::optional<std::string> Description;
    std::optional<::DateRule> DateRule;  // none: no window and no duration
    std::optional<PopupTrigger> Trigger; // none: never fires
    std::optional<::Segment> Segment;    // none: every player
    std::optional<std::vector<Asset>> Assets;

    virtual DynamicPopupType Type() const = 0;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("Id", self.Id);
        field("Title", self.Title);
        field("Template", self.Template);
        field("Description", self.Description);
        field("DateRule", self.DateRule);
        field("Trigger", self.Trigger);
        field("Segment", self.Segment);
        field("Assets", self.Assets);
    }
};
