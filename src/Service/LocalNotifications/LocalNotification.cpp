/*
 * Works out when a notification fires by moving a moment outside the daily window to the window's
 * start, in local wall time.
 */
#include "Service/LocalNotifications/LocalNotification.h"

#include <chrono>

using namespace Platform;

DateTime LocalNotification::GetFireTime(DateTime now) const {
    constexpr Ticks Day = std::chrono::hours(24);
    const DateTime moment = now + Delay;
    const Ticks wall = moment.WallTicks();
    const Ticks dayStart = wall - wall % Day;
    const Ticks timeOfDay = wall - dayStart;
    // Both ends are excluded. For a window from 09:00 to 21:00, 12:00 stays, 07:30 moves to 09:00
    // that day, and 21:00 to 09:00 the next day.
    if (timeOfDay > StartLocalTime && timeOfDay < EndLocalTime) return moment;
    const auto startMinutes = std::chrono::duration_cast<std::chrono::minutes>(StartLocalTime);
    // Whole days are taken off and seconds dropped, so a start of 1.09:30:45 gives 09:30.
    const Ticks start =
        startMinutes - std::chrono::duration_cast<std::chrono::minutes>(startMinutes / Day * Day);
    // Before the window opens it fires that day; at or after its start, the next day.
    const Ticks day = timeOfDay < start ? dayStart : dayStart + Day;
    return DateTime::FromTicks(day + start, moment.OffsetMinutes());
}
