/*
 * Checks the JSON text a FixedGroup writes and which texts Parse turns back into a group.
 */
#include "Core/UI/FixedElements/FixedGroup.h"

#include <gtest/gtest.h>

TEST(FixedGroupTests, WritesCompactJsonWithTheMembersInOrder) {
    const FixedGroup group(2, "Group 3", {"fire", "water"});
    EXPECT_EQ(group.ToJson(), R"({"index":2,"name":"Group 3","elements":["fire","water"]})");
    EXPECT_EQ(FixedGroup::Parse(group.ToJson()), group);
    EXPECT_EQ(FixedGroup(0, "", {}).ToJson(), R"({"index":0,"name":"","elements":[]})");
}

TEST(FixedGroupTests, DamagedRecordsAreNoGroupAndOddIndexesAreMarked) {
    struct Case {
        const char* text;
        bool parses;
        int index = 0;
    };
    // Unreadable text, a non-object or a wrongly typed name or element list gives no group, while
    // missing fields are accepted. A wrong index is tolerated instead: text, a fraction or a
    // number too big for int, such as 99999999999, becomes -1, a missing one 0, and -3 stays -3.
    const Case cases[] = {
        {"", false},
        {"{", false},
        {"[1,2]", false},
        {"\"text\"", false},
        {R"({"index":1,"name":5,"elements":[]})", false},
        {R"({"index":1,"name":"a","elements":"fire"})", false},
        {R"({"index":1,"name":"a","elements":["fire",null]})", false},
        {R"({"index":4,"name":"a","elements":["fire"]})", true, 4},
        {R"({"index":"4","name":"a"})", true, -1},
        {R"({"index":4.5,"name":"a"})", true, -1},
        {R"({"index":99999999999,"name":"a"})", true, -1},
        {R"({"index":18446744073709551615,"name":"a"})", true, -1},
        {R"({"index":-3})", true, -3},
        {"{}", true, 0},
    };
    for (const auto& c : cases) {
        const auto group = FixedGroup::Parse(c.text);
        EXPECT_EQ(group.has_value(), c.parses) << c.text;
        if (group) {
            EXPECT_EQ(group->index, c.index) << c.text;
        }
    }
}
