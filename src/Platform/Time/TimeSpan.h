#pragma once
// Time spans as text: "[-][d.]hh:mm:ss[.fffffff]" on output; on input also "hh:mm" and a bare whole
// number of days.
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Time/DateTime.h"

namespace Platform {

std::string FormatTimeSpan(Ticks span);
std::optional<Ticks> ParseTimeSpan(std::string_view text);
// A countdown label: "hh:mm:ss" of the span's size, whole days dropped, no sign, fraction cut.
std::string FormatCountdown(Ticks span);

} // namespace Platform
