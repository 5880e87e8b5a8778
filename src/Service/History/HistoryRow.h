#pragma once
// One answered combination as the history keeps it: the parents in machine order and the result's
// name (empty for Nothing) in both Result and Text.
#include <string>
#include <vector>

#include "Service/History/PreparationStatus.h"

class HistoryRow {
public:
    PreparationStatus Status = PreparationStatus::Nothing;
    std::vector<std::string> Elements;
    std::string Result;
    std::string Text;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("Status", self.Status);
        field("Elements", self.Elements);
        field("Result", self.Result);
        field("Text", self.Text);
    }
};
