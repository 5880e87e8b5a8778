#pragma once
// Chooses how the simulated consent and ads end from a settings object, so a person trying the game
// can play every outcome:
//   {"ConsentUpdateError": "...", "ConsentRequired": true, "ConsentFormError": "...",
//    "CanRequestAds": false,
//    "Loads": ["ad" | "nothing" | "error:<message>", ...] (in order, then ads), "LoadSeconds": 1,
//    "Show": "rewarded" | "closed" | "failed", "ShowError": "...", "ShowSeconds": 3,
//    "Paid": [{"Micros": 10000, "Currency": "USD"}, ...] (raised by every show)}
// Members left out keep the stand-ins as they are; a value of the wrong kind is logged and ignored.
#include <nlohmann/json.hpp>

namespace Platform::Ads {

class ConsentInformation;
class MobileAds;

void ApplyAdsSettings(const nlohmann::json& settings, ConsentInformation& consent, MobileAds& ads);

} // namespace Platform::Ads
