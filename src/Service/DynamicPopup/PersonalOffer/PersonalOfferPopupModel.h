/*
 * Adds the optional product data to the shared definition; Fields visits the base members first,
 * then its own.
 */
#pragma once
// A personal offer's definition (keys beginning "personal_offer").
#include <optional>

#include "Service/DynamicPopup/BaseDynamicPopupModel.h"
#include "Service/DynamicPopup/PersonalOffer/PersonalOfferData.h"

class PersonalOfferPopupModel : public BaseDynamicPopupModel {
public:
    std::optional<PersonalOfferData> OfferData;

    DynamicPopupType Type() const override { return DynamicPopupType::PersonalOffer; }

    // Self stays the derived type in the base call, so one visitor handles both sets of members.
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        BaseDynamicPopupModel::Fields(self, field);
        field("OfferData", self.OfferData);
    }
};
