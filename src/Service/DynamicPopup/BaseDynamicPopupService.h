#pragma once
// The reading of one family's definitions from the remote configuration and the date window. (The
// popup services derive from this class.)
#include <memory>
#include <string>
#include <vector>

#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Platform/Json/Json.h"
#include "Platform/Time/DateTime.h"
#include "Service/DynamicPopup/BaseDynamicPopupModel.h"

class BaseDynamicPopupService {
public:
    virtual ~BaseDynamicPopupService() = default;

    // Every definition whose key begins with `key`, in the client's key order, each with the key as
    // its Id. An empty value or a JSON null is skipped; one that does not parse (malformed JSON, a
    // member of the wrong kind, a date, span or enumeration that does not parse) is logged to the crash
    // reporter as "Error while parsing popup {key}: {error}" and skipped.
    template <class TModel>
    static std::vector<std::shared_ptr<TModel>>
    LoadFromRemoteConfig(const Platform::Firebase::RemoteConfig& config,
                         Platform::Firebase::Crashlytics* crashlytics, const std::string& key) {
        std::vector<std::shared_ptr<TModel>> popups;
        for (const auto& name : config.GetKeysByPrefix(key)) {
            const std::string text = config.GetValue(name).StringValue;
            if (text.empty()) continue;
            auto read = Platform::Json::ReadStrict<std::optional<TModel>>(text);
            if (!read) {
                ParseFailed(crashlytics, name, read.Error());
                continue;
            }
            if (!read->has_value()) continue;
            auto popup = std::make_shared<TModel>(std::move(**read));
            popup->Id = name;
            popups.push_back(std::move(popup));
        }
        return popups;
    }

    // Whether the window holds `now`: no rule, or no start after it and no end before it.
    static bool IsInsideDateWindow(const BaseDynamicPopupModel& popup, const Platform::DateTime& now);
    // The popups whose window holds the present moment (DateTime::UtcNow), in the given order.
    template <class TModel>
    static std::vector<std::shared_ptr<TModel>>
    GetNotExpiredDynamicPopups(const std::vector<std::shared_ptr<TModel>>& dynamicPopups) {
        const auto now = Platform::DateTime::UtcNow();
        std::vector<std::shared_ptr<TModel>> inside;
        for (const auto& popup : dynamicPopups)
            if (popup && IsInsideDateWindow(*popup, now)) inside.push_back(popup);
        return inside;
    }

private:
    static void ParseFailed(Platform::Firebase::Crashlytics* crashlytics, const std::string& key,
                            const std::string& error);
};
