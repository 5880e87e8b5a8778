/*
 * Turns a JSON object into the outcomes that the simulated consent and ads will play. Members go
 * through With, which leaves the target untouched when the member is absent and checks the JSON
 * type before the value is converted, so one of the wrong kind doesn't stop the others. List
 * entries are read one by one, and unreadable ones are logged and left out.
 */
#include "Platform/Ads/AdsSettings.h"

#include <cmath>

#include "Platform/Ads/ConsentInformation.h"
#include "Platform/Ads/MobileAds.h"
#include "Platform/Log/Log.h"

namespace Platform::Ads {

namespace {

// Calls `apply` with the member when it is there with the JSON type `fits` accepts; logs it otherwise.
template <class Fits, class Apply>
void With(const nlohmann::json& settings, const char* name, Fits fits, const Apply& apply) {
    const auto it = settings.find(name);
    if (it == settings.end()) return;
    if (!fits(*it)) {
        Log::Error("Ads settings: {} has the wrong kind of value and is ignored", name);
        return;
    }
    apply(*it);
}

bool IsText(const nlohmann::json& j) {
    return j.is_string();
}
bool IsFlag(const nlohmann::json& j) {
    return j.is_boolean();
}
bool IsSeconds(const nlohmann::json& j) {
    // The type is tested first because get would throw on a string. 0 and 1.5 pass; -1 is refused.
    return j.is_number() && std::isfinite(j.get<double>()) && j.get<double>() >= 0;
}
bool IsList(const nlohmann::json& j) {
    return j.is_array();
}

std::optional<LoadResult> ReadLoad(const nlohmann::json& item) {
    if (!item.is_string()) return std::nullopt;
    const auto text = item.get<std::string>();
    if (text == "ad") return LoadResult::Ad();
    if (text == "nothing") return LoadResult::Nothing();
    // Drops the six characters of the prefix, so "error:no fill" becomes the message "no fill".
    if (text.starts_with("error:")) return LoadResult::Error(text.substr(6));
    return std::nullopt;
}

std::optional<AdValue> ReadPaid(const nlohmann::json& item) {
    if (!item.is_object()) return std::nullopt;
    const auto micros = item.find("Micros");
    const auto currency = item.find("Currency");
    // Micros must be written as a whole number: 10000 passes, while 10000.0 is parsed as floating
    // point and gives nothing.
    if (micros == item.end() || !micros->is_number_integer() || currency == item.end() ||
        !currency->is_string())
        return std::nullopt;
    return AdValue{micros->get<std::int64_t>(), currency->get<std::string>()};
}

} // namespace

void ApplyAdsSettings(const nlohmann::json& settings, ConsentInformation& consent, MobileAds& ads) {
    // Null counts as no settings and isn't logged, unlike other values that are not objects.
    if (settings.is_null()) return;
    if (!settings.is_object()) {
        Log::Error("Ads settings are not a JSON object; consent and ads go as they are");
        return;
    }
    With(settings, "ConsentUpdateError", IsText, [&](const auto& v) { consent.updateError = v; });
    With(settings, "ConsentRequired", IsFlag, [&](const auto& v) { consent.consentRequired = v; });
    With(settings, "ConsentFormError", IsText, [&](const auto& v) { consent.consentFormError = v; });
    With(settings, "CanRequestAds", IsFlag, [&](const auto& v) { consent.canRequestAds = v; });
    // Entries are appended to the loads already there, so applying the same settings twice queues
    // them twice; Paid below replaces its list.
    With(settings, "Loads", IsList, [&](const auto& list) {
        for (const auto& item : list) {
            if (const auto load = ReadLoad(item))
                ads.loadResults.push_back(*load);
            else
                Log::Error("Ads settings: the load {} is not \"ad\", \"nothing\" or \"error:...\"",
                           item.dump());
        }
    });
    With(settings, "LoadSeconds", IsSeconds, [&](const auto& v) { ads.loadSeconds = v; });
    // An unknown word leaves the outcome as it was; case counts, so "Rewarded" is not accepted.
    With(settings, "Show", IsText, [&](const auto& v) {
        const auto outcome = v.template get<std::string>();
        if (outcome == "rewarded")
            ads.showOutcome = ShowOutcome::Rewarded;
        else if (outcome == "closed")
            ads.showOutcome = ShowOutcome::Closed;
        else if (outcome == "failed")
            ads.showOutcome = ShowOutcome::Failed;
        else
            Log::Error("Ads settings: unknown show outcome '{}'", outcome);
    });
    With(settings, "ShowError", IsText, [&](const auto& v) { ads.showError = v; });
    With(settings, "ShowSeconds", IsSeconds, [&](const auto& v) { ads.showSeconds = v; });
    With(settings, "Paid", IsList, [&](const auto& list) {
        // Reached only once the value is known to be a list: an empty list leaves no paid events,
        // a value of another kind keeps the earlier ones.
        ads.paidEvents.clear();
        for (const auto& item : list) {
            if (const auto paid = ReadPaid(item))
                ads.paidEvents.push_back(*paid);
            else
                Log::Error("Ads settings: the paid event {} has no whole Micros and Currency", item.dump());
        }
    });
}

} // namespace Platform::Ads
