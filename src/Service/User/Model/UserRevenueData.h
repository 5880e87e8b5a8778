/*
 * Holds revenue totals, two flags and free-form data taken from the wire.
 */
#pragma once
// The player's revenue bookkeeping.
#include "Platform/Json/Json.h"
#include "Service/Backend/Dto/UserDto.h"

class UserRevenueData {
public:
    // FromDto fills the fields by position, so reordering these would silently swap values.
    double AdsRevenue = 0;
    double InAppRevenue = 0;
    bool NoAds = false;
    bool Paying = false;
    Platform::Json::Value Data; // as received

    static UserRevenueData FromDto(const RevenueDataDto& dto);
};
