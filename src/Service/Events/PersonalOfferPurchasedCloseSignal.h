#pragma once
// Published when the popup of a bought personal offer closes.
#include <memory>
#include <utility>

#include "Service/DynamicPopup/PersonalOffer/PersonalOfferPopupParam.h"

struct PersonalOfferPurchasedCloseSignal {
    explicit PersonalOfferPurchasedCloseSignal(std::shared_ptr<const ::PersonalOfferPopupParam> param)
        : PersonalOfferPopupParam(std::move(param)) {}

    const std::shared_ptr<const ::PersonalOfferPopupParam> PersonalOfferPopupParam;
};
