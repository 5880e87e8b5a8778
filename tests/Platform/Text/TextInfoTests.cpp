/*
 * Checks title casing, lower casing and a search that ignores the text's case, on UTF-8 text.
 * Tables pair an input with its expected output and include accented Latin, Cyrillic, empty
 * strings and a byte that is not valid UTF-8, which must come through unchanged.
 */
#include <gtest/gtest.h>

#include "Platform/Text/TextInfo.h"

// Mixed case such as "sTEAM" is rewritten, while a word wholly in capitals such as "NASA" stays. A
// hyphen starts a new word but an apostrophe does not, and in "3d" the digit takes the first
// place, so the d stays small.
TEST(TextInfo, TitleCaseCapitalisesEachWordAndKeepsWordsInCapitals) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"steam engine", "Steam Engine"},
        {"sTEAM eNGINE", "Steam Engine"},
        {"NASA rocket", "NASA Rocket"},
        {"fire-water, ice", "Fire-Water, Ice"},
        {"  two  spaces ", "  Two  Spaces "},
        {"king's crown", "King's Crown"},
        {"3d print", "3d Print"},
        {"", ""},
        {"\xff broken", "\xff Broken"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::TextInfo::ToTitleCase(c.text), c.expected) << c.text;
}

TEST(TextInfo, TitleCaseChangesLettersBeyondAscii) {
    // Debian's C.UTF-8 locale carries the Unicode case tables.
    EXPECT_EQ(Platform::TextInfo::ToTitleCase("éCLAIR ÉTÉ жар-птица"), "Éclair ÉTÉ Жар-Птица");
}

TEST(TextInfo, LowerCaseChangesEveryLetterAndKeepsOtherBytes) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Fire WATER", "fire water"}, {"ÉTÉ Жар", "été жар"}, {"a-1_B!", "a-1_b!"}, {"", ""},
        {"\xff X", "\xff x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Platform::TextInfo::ToLower(c.text), c.expected) << c.text;
        // Starting from text already in the string shows that AppendLower adds to its target and
        // does not replace it.
        std::string appended = "Kept ";
        Platform::TextInfo::AppendLower(c.text, appended);
        EXPECT_EQ(appended, std::string("Kept ") + c.expected) << c.text;
    }
}

// Only the text is lowered, so the caller must pass a part already in lower case: "Fi" is not
// found in "Fire", though "fi" is. An empty part is found even in an empty text.
TEST(TextInfo, ContainsLoweredFindsALowerCasePartWhateverTheTextsCase) {
    struct Case {
        const char* text;
        const char* part;
        bool expected;
    } cases[] = {
        {"Air", "ai", true},
        {"AIR", "ir", true},
        {"fire", "fire", true},
        {"Fire", "fi", true},
        {"Fire", "Fi", false},
        {"Fire", "fires", false},
        {"Fire", "", true},
        {"", "", true},
        {"", "a", false},
        {"Éclair", "écl", true},
        {"ÉCLAIR", "clai", true},
        {"Жар-Птица", "птица", true},
        {"Steam Engine", "m e", true},
        {"Water", "é", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::TextInfo::ContainsLowered(c.text, c.part), c.expected)
            << c.text << " / " << c.part;
}
