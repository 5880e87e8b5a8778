#pragma once
// Published when a personal offer has been bought.
#include <string>
#include <utility>

struct PersonalOfferPurchasedSignal {
    explicit PersonalOfferPurchasedSignal(std::string personalOfferId)
        : PersonalOfferId(std::move(personalOfferId)) {}

    const std::string PersonalOfferId;
};
