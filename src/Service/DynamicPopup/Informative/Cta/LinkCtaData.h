#pragma once
// The data of a link call to action: the address to open.
#include <optional>
#include <string>

struct LinkCtaData {
    std::optional<std::string> Url;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("Url", self.Url);
    }
};
