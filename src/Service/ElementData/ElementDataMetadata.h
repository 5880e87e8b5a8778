#pragma once
// What the next start checks the element cache file against: when it was last brought up to date with
// the backend, how many records it holds and how long it is.
#include <cstdint>

#include "Platform/Json/Json.h"
#include "Platform/Time/DateTime.h"

namespace ElementData {

struct ElementDataMetadata {
    // The newest change time the backend has sent for this player's elements (the changed-elements read
    // asks from here); the minimum date until one arrives.
    Platform::DateTime LastUpdate = Platform::DateTime::MinValue();
    std::int32_t ElementCount = 0;
    std::int64_t FileSize = 0;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("LastUpdate", self.LastUpdate);
        field("ElementCount", self.ElementCount);
        field("FileSize", self.FileSize);
    }
};

} // namespace ElementData
