/*
 * Holds the non-template steps of definition loading: the window test that
 * GetNotExpiredDynamicPopups applies to each popup, and the report LoadFromRemoteConfig makes
 * before it skips a value it cannot read.
 */
#include "Service/DynamicPopup/BaseDynamicPopupService.h"

#include "Platform/Log/Log.h"

bool BaseDynamicPopupService::IsInsideDateWindow(const BaseDynamicPopupModel& popup,
                                                 const Platform::DateTime& now) {
    if (!popup.DateRule) return true;
    // Both comparisons are strict, so a moment equal to either end still counts as inside.
    if (popup.DateRule->StartDateUtc && *popup.DateRule->StartDateUtc > now) return false;
    if (popup.DateRule->EndDateUtc && *popup.DateRule->EndDateUtc < now) return false;
    return true;
}

void BaseDynamicPopupService::ParseFailed(Platform::Firebase::Crashlytics* crashlytics,
                                          const std::string& key, const std::string& error) {
    const std::string line = "Error while parsing popup " + key + ": " + error;
    if (crashlytics)
        crashlytics->Log(line);
    else
        Platform::Log::Error("{}", line);
}
