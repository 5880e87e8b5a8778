#pragma once
// The stored watch counter of one ad key: when the last ad was watched and how many were watched
// since the count was last reset.
#include "Platform/Json/Json.h"
#include "Platform/Time/DateTime.h"

struct RewardedAdState {
    Platform::DateTime LastWatchedUtc = Platform::DateTime::MinValue();
    int Count = 0;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("LastWatchedUtc", self.LastWatchedUtc);
        field("Count", self.Count);
    }
};
