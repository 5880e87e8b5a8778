/*
 * Adds an optional call to action to the shared definition and lists its fields after the base
 * ones for reading and writing.
 */
#pragma once
// An informative popup's definition (keys beginning "informative_popup").
#include <optional>

#include "Service/DynamicPopup/BaseDynamicPopupModel.h"
#include "Service/DynamicPopup/Informative/Cta/Cta.h"

class InformativePopupModel : public BaseDynamicPopupModel {
public:
    std::optional<::Cta> Cta;

    DynamicPopupType Type() const override { return DynamicPopupType::Informative; }

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        // Passed on without forwarding, because field is used again just below.
        BaseDynamicPopupModel::Fields(self, field);
        field("Cta", self.Cta);
    }
};
