#pragma once
// One local notification as remote configuration defines it (member names matched without regard to
// case; spans as hh:mm:ss or d.hh:mm:ss), with the id of its scheduled platform notification.
#include <optional>
#include <string>

#include "Platform/Json/Json.h"
#include "Platform/Time/DateTime.h"
#include "Service/DynamicPopup/Segment.h"

class LocalNotification {
public:
    static constexpr const char* CommonType = "Common";
    static constexpr const char* EnergyRefillType = "EnergyRefill";

    std::string LocalNotificationId; // decimal id of the scheduled notification; empty until then
    std::string Type;                // empty counts as Common
    std::string Title;
    std::string Text;
    std::string Key; // the remote-configuration key, set after reading
    Platform::Ticks StartLocalTime{};
    Platform::Ticks EndLocalTime{};
    Platform::Ticks Delay{};
    std::optional<::Segment> Segment;

    // Now (local time) plus Delay when its time of day lies strictly inside the window; when it falls
    // before the window opens, that day at the window's start; otherwise the next day at the start
    // (hours and minutes, seconds 0).
    Platform::DateTime GetFireTime() const { return GetFireTime(Platform::DateTime::Now()); }
    Platform::DateTime GetFireTime(Platform::DateTime now) const;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("LocalNotificationId", self.LocalNotificationId);
        field("Type", self.Type);
        field("Title", self.Title);
        field("Text", self.Text);
        field("Key", self.Key);
        field("StartLocalTime", self.StartLocalTime);
        field("EndLocalTime", self.EndLocalTime);
        field("Delay", self.Delay);
        field("Segment", self.Segment);
    }
};

// The data a scheduled notification carries: {"ConfigKey": key}.
struct NotificationData {
    std::string ConfigKey;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("ConfigKey", self.ConfigKey);
    }
};
