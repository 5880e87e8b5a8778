#include <gtest/gtest.h>

#include "Core/UI/ElementButton/ElementTileFixture.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "support/LogCapture.h"

using namespace Platform;

namespace {
using Fixture = TestSupport::ElementTileFixture;
}

// Binding the element it shows changes nothing; another object of the same name (a fresh copy that
// carries the picture) is taken with its look and picture.
TEST(ElementButton, AnotherObjectOfTheSameNameIsTakenWithItsPicture) {
    Fixture f;
    auto first = Fixture::MakeElement("Fire", ElementRarity::Rare);
    ElementButton& tile = f.Tile(first);
    tile.SetElement(first);
    EXPECT_EQ(first->OnIconChanged.Count(), 1u);

    auto again = Fixture::MakeElement("Fire", ElementRarity::Epic);
    auto picture = Sprite::Create(nullptr);
    again->SetIcon(picture);
    tile.SetElement(again);
    EXPECT_EQ(tile.GetElement(), again);
    EXPECT_EQ(tile.elementText->textComponent->color, f.look->RarityTextColor(ElementRarity::Epic));
    EXPECT_EQ(first->OnIconChanged.Count(), 0u);
    EXPECT_EQ(again->OnIconChanged.Count(), 1u);
    f.runtime.Advance(ElementButton::IconFadeDuration * 2 + 0.1);
    EXPECT_EQ(tile.imageIcon->sprite, picture);

    tile.SetElement(Fixture::MakeElement("water"));
    EXPECT_EQ(again->OnIconChanged.Count(), 0u);
    EXPECT_EQ(f.Label(tile).text, "Water");
}

// An element without a name reads "???" in the Common colours and is not followed.
TEST(ElementButton, AnElementWithoutANameShowsQuestionMarks) {
    Fixture f;
    auto unnamed = Fixture::MakeElement("", ElementRarity::Divine);
    ElementButton& tile = f.Tile(unnamed);
    EXPECT_EQ(f.Label(tile).text, "???");
    EXPECT_EQ(tile.elementText->innerBackgroundText->color, f.look->RarityFillColor(ElementRarity::Common));
    EXPECT_EQ(unnamed->OnIconChanged.Count(), 0u);
}

// The first-ever mark shows only when the tile asks for it and the element is a first; a closed
// element's icon is drawn locked until an open one is bound.
TEST(ElementButton, FirstEverMarkAndLockedLook) {
    Fixture f;
    auto first = Fixture::MakeElement("gold");
    first->FirstEver = true;
    ElementButton& tile = f.Tile(first);
    EXPECT_FALSE(tile.firstEverTransform->activeSelf());
    tile.SetShowFirstEver(true);
    EXPECT_TRUE(tile.firstEverTransform->activeSelf());

    auto closed = Fixture::MakeElement("secret");
    closed->IsClosed = true;
    tile.SetElement(closed);
    EXPECT_FALSE(tile.firstEverTransform->activeSelf());
    EXPECT_EQ(tile.imageIcon->color.a, f.look->ClosedMaterial()->tint.a);
    EXPECT_LT(tile.imageIcon->color.r, 0.5f);
    tile.SetElement(Fixture::MakeElement("open"));
    EXPECT_EQ(tile.imageIcon->color.a, 1.f);
}

// A tile without its picture shows the rarity's colour and the initial; the picture, once there,
// fades in in its place.
TEST(ElementButton, APictureArrivesInPlaceOfThePlaceholder) {
    Fixture f;
    auto element = Fixture::MakeElement("lava", ElementRarity::Epic);
    int loads = 0;
    element->LoadIconAction = [&] { ++loads; };
    ElementButton& tile = f.Tile(element);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(tile.initialText->Object().activeSelf());
    EXPECT_EQ(tile.initialText->text, "L");
    EXPECT_EQ(tile.imageIcon->color, f.look->RarityFillColor(ElementRarity::Epic));

    auto picture = Sprite::Create(nullptr);
    element->SetIcon(picture);
    f.runtime.Advance(ElementButton::IconFadeDuration * 2 + 0.1);
    EXPECT_EQ(tile.imageIcon->sprite, picture);
    EXPECT_FALSE(tile.initialText->Object().activeSelf());
    EXPECT_EQ(tile.imageIcon->color, Color::White());
}

// A tile destroyed while it pops in ends its animation quietly.
TEST(ElementButton, DestroyedDuringItsShowAnimationEndsQuietly) {
    Fixture f;
    TestSupport::LogCapture log;
    ElementButton& tile = f.Tile(Fixture::MakeElement("air"));
    auto show = tile.PlayShowAnimation();
    f.Frame();
    tile.Object().Destroy();
    f.runtime.Advance(1);
    EXPECT_TRUE(show.IsCompleted());
    EXPECT_FALSE(show.IsFaulted());
    EXPECT_FALSE(log.Contains("Unobserved"));
}

// The pool makes a tile when none waits; a tile given back is cleared, parked and handed out again
// bound in full to the next element.
TEST(ElementButtonPool, ReusesTheTilesGivenBack) {
    Fixture f;
    auto& poolObject = f.Place("Pool", 0, 0, 10, 10);
    auto& pool = poolObject.AddComponent<ElementButtonPool>();
    pool.Construct(f.factory);
    pool.Init().Result();
    auto& parent = f.Place("Parent", 0, 0, 500, 500);

    ElementButton* tile = pool.Spawn(&parent.Transform(), Fixture::MakeElement("fire"));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->Transform().Parent(), &parent.Transform());
    tile->ClickAction = [](const std::shared_ptr<Element>&) {};
    pool.Despawn(tile);
    EXPECT_FALSE(tile->Object().activeSelf());
    EXPECT_EQ(tile->GetElement(), nullptr);
    EXPECT_FALSE(tile->ClickAction);
    EXPECT_EQ(pool.QueuedCount(), 1u);

    ElementButton* again = pool.Spawn(&parent.Transform(), Fixture::MakeElement("fire", ElementRarity::Rare));
    EXPECT_EQ(again, tile);
    EXPECT_TRUE(again->Object().activeSelf());
    EXPECT_EQ(again->GetElement()->Rarity, ElementRarity::Rare);
    EXPECT_EQ(pool.QueuedCount(), 0u);
}
