/*
 * Pins how a text is read as an ElementRarity and when setting an element's picture is announced.
 */
#include <gtest/gtest.h>

#include "Service/Elements/Element.h"
#include "Service/Elements/ElementRarityExtensions.h"

TEST(ElementRarityExtensions, ParsesAnyCaseAndDefaultsToCommon) {
    struct Case {
        const char* text;
        ElementRarity expected;
    };
    // Unknown words, the empty text and a rarity with a leading space all give Common; nothing is
    // trimmed.
    const Case cases[] = {
        {"rare", ElementRarity::Rare},
        {"EPIC", ElementRarity::Epic},
        {"LeGeNdArY", ElementRarity::Legendary},
        {"Divine", ElementRarity::Divine},
        {"common", ElementRarity::Common},
        {"mythic", ElementRarity::Common},
        {"", ElementRarity::Common},
        {" rare", ElementRarity::Common},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ElementRarityExtensions::Parse(std::string_view(c.text)), c.expected);
        EXPECT_EQ(ElementRarityExtensions::Parse(std::optional<std::string>(c.text)), c.expected);
    }
    // A missing text is an error, unlike the empty one above.
    EXPECT_THROW(ElementRarityExtensions::Parse(std::optional<std::string>()), std::invalid_argument);
}

TEST(Element, SettingAPictureRaisesOnIconChangedAndNoneChangesNothing) {
    Element element;
    int changes = 0;
    auto subscription = element.OnIconChanged.Subscribe([&] { ++changes; });
    const auto picture = std::make_shared<Platform::Sprite>();
    element.SetIcon(picture);
    EXPECT_EQ(element.Icon(), picture);
    EXPECT_EQ(changes, 1);

    // A null picture keeps the one already set, so the count stays at 1.
    element.SetIcon(nullptr);
    EXPECT_EQ(element.Icon(), picture);
    EXPECT_EQ(changes, 1);
}
