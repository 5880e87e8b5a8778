// The details card's texts and its choice of recipe tiles, as tables of cases.
#include <gtest/gtest.h>

#include <map>

#include "Core/UI/Collection/ElementItemPopup.h"

namespace {

TEST(ElementItemTexts, CombinationsSayOtherWaysFromTwoAndOneWayBelowWithTheTitleSafe) {
    struct Case {
        int n;
        std::string title;
        std::string expected;
    };
    // Counts of 0 and -3 fall in with 1 instead of being printed. In the last case the ampersand
    // and angle brackets of the title come out as entities inside the bold tags, so a title cannot
    // open a tag of its own.
    const Case cases[] = {
        {2, "Steam", "<b>2</b> other ways to create <b>Steam</b> discovered"},
        {17, "Steam", "<b>17</b> other ways to create <b>Steam</b> discovered"},
        {1, "Steam", "Only 1 way to create <b>Steam</b> discovered"},
        {0, "Steam", "Only 1 way to create <b>Steam</b> discovered"},
        {-3, "Steam", "Only 1 way to create <b>Steam</b> discovered"},
        {3, "Salt & <B>Pepper", "<b>3</b> other ways to create <b>Salt &amp; &lt;B&gt;Pepper</b> discovered"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ElementItemPopup::CombinationText(c.n, c.title), c.expected) << c.n << " " << c.title;
}

TEST(ElementItemTexts, OwnersReadFromTheTopOfTheRange) {
    // The argument is the top of an owner range. The cases up to 10000 say "less than", with 1000
    // and 10000 shortened to 1k and 10k; 10001 flips to "more than" and still prints 10k.
    const std::map<int, std::string> cases = {
        {10, ", owned by less than <b>10</b> alchemists"},
        {100, ", owned by less than <b>100</b> alchemists"},
        {1000, ", owned by less than <b>1k</b> alchemists"},
        {10000, ", owned by less than <b>10k</b> alchemists"},
        {10001, ", owned by more than <b>10k</b> alchemists"},
        {50, ", owned by less than <b>50</b> alchemists"},
    };
    for (const auto& [toVal, expected] : cases)
        EXPECT_EQ(ElementItemPopup::OwnedText(toVal), expected) << toVal;
}

TEST(ElementItemTexts, TheDescriptionStartsWithACapitalAndKeepsTheRest) {
    EXPECT_EQ(ElementItemPopup::DescriptionText("water in a HURRY."), "Water in a HURRY.");
    // The first letter takes two bytes in UTF-8, so changing the case of a single byte would not
    // do.
    EXPECT_EQ(ElementItemPopup::DescriptionText("élan vital"), "Élan vital");
    EXPECT_EQ(ElementItemPopup::DescriptionText(""), "");
}

// Owned: a, b, e. Every recipe whose parents are all owned shows, and the last one always does.
TEST(ElementItemTexts, RecipeTilesShowOwnedRecipesAndAlwaysTheLast) {
    std::map<std::string, std::shared_ptr<Element>> owned;
    for (const char* name : {"a", "b", "e"}) {
        owned[name] = std::make_shared<Element>();
        owned[name]->Name = name;
    }
    // The lookup handed to RecipeTiles: null means the parent is not owned.
    const auto find = [&owned](const std::string& name) {
        const auto it = owned.find(name);
        return it == owned.end() ? nullptr : it->second;
    };
    struct Case {
        std::vector<std::string> parents;
        std::vector<std::string> expected; // "?" for a tile without an element
    };
    // In the first row "c,d" drops out because neither parent is owned, while "e,f" is last and
    // stays, with f unknown. Blanks around a name are trimmed. An empty name between commas counts
    // as an unowned parent: "a,,b" vanishes when another recipe follows it, but as the last one
    // gives a, ?, b. Equal recipes are not merged.
    const Case cases[] = {
        {{"a,b", "c,d", "e,f"}, {"a", "b", "e", "?"}},
        {{"c,d"}, {"?", "?"}},
        {{}, {}},
        {{"a, b", " e ,a"}, {"a", "b", "e", "a"}},
        {{"a,,b", "e,a"}, {"e", "a"}},
        {{"e,a", "a,,b"}, {"e", "a", "a", "?", "b"}},
        {{"a,b", "a,b"}, {"a", "b", "a", "b"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> shown;
        for (const auto& tile : ElementItemPopup::RecipeTiles(c.parents, find))
            shown.push_back(tile ? tile->Name : "?");
        EXPECT_EQ(shown, c.expected) << ::testing::PrintToString(c.parents);
    }
}

} // namespace
