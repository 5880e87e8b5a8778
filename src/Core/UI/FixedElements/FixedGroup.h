#pragma once
// A named group of elements held by one pinned slot, and its stored form: compact JSON with the
// members in this order, {"index":2,"name":"Group 3","elements":["fire","water"]}.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FixedGroup {
    int index = 0;                     // the slot that holds the group, 0 to 9
    std::string name;                  // any text, the empty text too
    std::vector<std::string> elements; // in the order added, each name once

    FixedGroup() = default;
    FixedGroup(int index, std::string name, std::vector<std::string> elements)
        : index(index), name(std::move(name)), elements(std::move(elements)) {}

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("index", self.index);
        field("name", self.name);
        field("elements", self.elements);
    }

    // The stored text of a group. None for the empty text (no group), for text that is not a JSON
    // object, and for a "name" that is not a string or "elements" that is not an array of strings.
    // Absent members keep their defaults; an "index" that is not an integer in range reads as -1
    // (callers read a group with the index of the slot it is stored for). Pure: no log, no state.
    static std::optional<FixedGroup> Parse(std::string_view text);
    std::string ToJson() const;

    bool Contains(std::string_view elementName) const;
    bool operator==(const FixedGroup&) const = default;
};
