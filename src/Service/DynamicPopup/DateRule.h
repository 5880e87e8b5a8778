#pragma once
// A definition's date window (both ends inclusive) and how long it stays active after it fired.
#include <optional>

#include "Platform/Time/DateTime.h"

struct DateRule {
    std::optional<Platform::DateTimeOffset> StartDateUtc;
    std::optional<Platform::DateTimeOffset> EndDateUtc;
    std::optional<Platform::Ticks> Duration;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("StartDateUtc", self.StartDateUtc);
        field("EndDateUtc", self.EndDateUtc);
        field("Duration", self.Duration);
    }
};
