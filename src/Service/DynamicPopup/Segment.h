#pragma once
// The audience of a remote-configuration definition: player ids and an application-version range.
#include <optional>
#include <string>
#include <vector>

#include "Platform/Json/Json.h"

struct Segment {
    std::optional<std::vector<std::string>> UserIds; // when not empty, only these players
    std::optional<std::string> MinVersion;           // lowest version that belongs (inclusive)
    std::optional<std::string> MaxVersion;           // highest version that belongs (inclusive)

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("UserIds", self.UserIds);
        field("MinVersion", self.MinVersion);
        field("MaxVersion", self.MaxVersion);
    }
};
