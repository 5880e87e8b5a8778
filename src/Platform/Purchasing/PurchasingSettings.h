#pragma once
// Chooses how the simulated store answers from a settings object, so a person trying the game can
// play every outcome:
//   {"Start": "success" | "fail", "StartFailure": "PurchasingUnavailable" | "NoProductsAvailable" |
//    "AppNotKnown", "Outcome": "complete" | "fail" | "cancel", "Reason": a purchase failure name
//    ("PaymentDeclined"), "Message": "...", "Delay": seconds until a purchase is answered}
// Unknown values are logged and leave the store as it was.
#include <nlohmann/json.hpp>

namespace Platform::Purchasing {

class AppStore;

void ApplyPurchasingSettings(const nlohmann::json& settings, AppStore& store);

} // namespace Platform::Purchasing
