#include <gtest/gtest.h>

#include "Core/UI/ElementButton/ElementTileFixture.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "support/LogCapture.h"

using namespace Platform;

namespace {

struct Fixture : TestSupport::ElementTileFixture {
    ElementButton& tile = Tile(nullptr);
    ElementText& label = *tile.elementText;

    float X() { return label.textComponent->Transform().anchoredPosition.x; }
    float FrameWidth() { return label.parentRectTransform->Transform().Size().x; }
    float TextWidth() { return label.textComponent->PreferredWidth(); }
};

} // namespace

// Names are shown lower-cased and then title-cased, whatever case they arrive in, as plain text.
TEST(ElementText, ShowsNamesInTitleCaseAsPlainText) {
    Fixture f;
    f.label.SetText("ICE cream", ElementRarity::Common);
    EXPECT_EQ(f.label.textComponent->text, "Ice Cream");
    f.label.SetText("<b>bold</b>", ElementRarity::Common);
    EXPECT_FALSE(f.label.textComponent->supportRichText);
}

// A name that fits stays centred and never moves.
TEST(ElementText, ANameThatFitsStaysCentred) {
    Fixture f;
    f.label.SetText("air", ElementRarity::Common);
    f.runtime.Advance(10);
    EXPECT_EQ(f.X(), 0);
    EXPECT_EQ(f.label.textComponent->alignment, TextAnchor::MiddleCenter);
    EXPECT_FALSE(f.label.IsScrolling());
}

// A name d wider than its frame waits 3 s, travels d + 20 to the left, pauses, comes back; a new
// name starts over from 0.
TEST(ElementText, ALongNameScrollsItsOverhangAndBack) {
    Fixture f;
    f.label.SetRandomSeed(1);
    f.label.SetText("a very long element name indeed", ElementRarity::Common);
    f.Frame();
    const float overhang = f.TextWidth() - f.FrameWidth();
    ASSERT_GT(overhang, 0);
    EXPECT_FLOAT_EQ(f.label.ScrollWidth(), overhang + ElementText::EndOvershoot);
    f.runtime.Advance(ElementText::StartPause - 0.1);
    EXPECT_EQ(f.X(), 0);
    float lowest = 0;
    for (int i = 0; i < 60 * 30; ++i) {
        f.Frame();
        lowest = std::min(lowest, f.X());
    }
    EXPECT_NEAR(lowest, -(overhang + ElementText::EndOvershoot),
                ElementText::Speed * ElementText::FixedStep + 0.01f);
    EXPECT_LE(f.X(), 0);

    f.label.SetText("fire", ElementRarity::Common);
    EXPECT_EQ(f.X(), 0);
    f.runtime.Advance(5);
    EXPECT_EQ(f.X(), 0);
    EXPECT_FALSE(f.label.IsScrolling());
}

// The rarity shows as an upper-case word in its colours.
TEST(ElementText, ShowsARarityInUpperCase) {
    Fixture f;
    auto legendary = Fixture::MakeElement("crown", ElementRarity::Legendary);
    f.label.SetElementRarity(*legendary);
    EXPECT_EQ(f.label.textComponent->text, "LEGENDARY");
    EXPECT_EQ(f.label.textComponent->color, f.look->RarityTextColor(ElementRarity::Legendary));
    EXPECT_EQ(f.label.backgroundText->color, f.look->RarityOutlineColor(ElementRarity::Legendary));
}

// A label destroyed during a pause ends its scroll quietly.
TEST(ElementText, ALabelDestroyedWhileScrollingEndsQuietly) {
    Fixture f;
    TestSupport::LogCapture log;
    f.label.SetText("a very long element name indeed", ElementRarity::Common);
    f.runtime.Advance(ElementText::StartPause + 1);
    f.tile.Object().Destroy();
    f.runtime.Advance(10);
    EXPECT_FALSE(log.Contains("Unobserved"));
}
