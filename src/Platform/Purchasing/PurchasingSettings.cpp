/*
 * Translates a JSON object into the outcome fields of an AppStore, which the store consults when
 * it starts or a purchase is initiated. Each key is handled on its own, so a bad value is logged
 * and the remaining keys still apply. Start settings must be in place before the store's start
 * delay ends.
 */
#include "Platform/Purchasing/PurchasingSettings.h"

#include <optional>
#include <string>

#include "Platform/Log/Log.h"
#include "Platform/Purchasing/AppStore.h"

namespace Platform::Purchasing {

namespace {

// A missing key and a value that is not a string both give an empty string, which callers treat as
// not set.
std::string Text(const nlohmann::json& settings, const char* name) {
    const auto it = settings.find(name);
    return it != settings.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Tries the values from 0 to last, so the enumerators must be contiguous and last must be the
// final one. "PaymentDeclined" matches at 3.
template <class Reason> std::optional<Reason> ReasonNamed(const std::string& name, Reason last) {
    for (int i = 0; i <= static_cast<int>(last); ++i)
        if (NameOf(static_cast<Reason>(i)) == name) return static_cast<Reason>(i);
    return std::nullopt;
}

} // namespace

void ApplyPurchasingSettings(const nlohmann::json& settings, AppStore& store) {
    if (settings.is_null()) return;
    if (!settings.is_object()) {
        Log::Error("Purchasing settings are not a JSON object; the store sells as it is");
        return;
    }
    if (const auto start = Text(settings, "Start"); start == "fail") {
        // Set first as the fallback: a missing or unknown StartFailure still makes the start fail,
        // with this reason.
        store.failStartWith = InitializationFailureReason::PurchasingUnavailable;
        if (const auto name = Text(settings, "StartFailure"); !name.empty()) {
            if (const auto reason = ReasonNamed(name, InitializationFailureReason::AppNotKnown))
                store.failStartWith = *reason;
            else
                Log::Error("Purchasing settings: unknown start failure '{}'", name);
        }
        store.failStartMessage = Text(settings, "Message");
    } else if (!start.empty() && start != "success") {
        Log::Error("Purchasing settings: unknown start outcome '{}'", start);
    }
    if (const auto outcome = Text(settings, "Outcome"); !outcome.empty()) {
        if (outcome == "complete") {
            store.outcome.kind = AppStore::Outcome::Kind::Complete;
        } else if (outcome == "cancel") {
            store.outcome.kind = AppStore::Outcome::Kind::Cancel;
        } else if (outcome == "fail") {
            store.outcome.kind = AppStore::Outcome::Kind::Fail;
            // The same Message serves start and purchase failures. Without one the text is
            // cleared, which selects the short failure callback.
            store.outcome.message = Text(settings, "Message");
            if (const auto name = Text(settings, "Reason"); !name.empty()) {
                if (const auto reason = ReasonNamed(name, PurchaseFailureReason::Unknown))
                    store.outcome.reason = *reason;
                else
                    Log::Error("Purchasing settings: unknown purchase failure '{}'", name);
            }
        } else {
            Log::Error("Purchasing settings: unknown purchase outcome '{}'", outcome);
        }
    }
    if (const auto delay = settings.find("Delay"); delay != settings.end()) {
        // Zero is accepted; a negative or non-numeric Delay keeps the previous value.
        if (delay->is_number() && delay->get<double>() >= 0)
            store.outcome.delaySeconds = delay->get<double>();
        else
            Log::Error("Purchasing settings: Delay is not a number of seconds");
    }
}

} // namespace Platform::Purchasing
