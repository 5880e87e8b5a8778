#pragma once
// Which informative view shows a definition, and the view's extra texts.
#include <map>
#include <optional>
#include <string>

struct Template {
    std::optional<std::string> Id;
    std::optional<std::map<std::string, std::string>> Data; // the reward view reads "SubTitle"

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("Id", self.Id);
        field("Data", self.Data);
    }
};
