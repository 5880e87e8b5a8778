// What a player reads when a screen has nothing to show: the collection's line for a search that
// lists no element, and the result card's line for a combination that gives nothing, each
// shown only while it applies.
#include <gtest/gtest.h>

#include "Core/UI/Collection/CollectionFixture.h"
#include "Platform/UI/Text.h"

using namespace Platform;

namespace {

// The line's text while it shows; none while it is hidden.
const Text* Line(const SceneObject& parent, const char* name) {
    const SceneObject* line = parent.Find(name);
    return line && line->activeInHierarchy() ? line->GetComponent<Text>() : nullptr;
}

class EmptyResultLines : public TestSupport::CollectionFixture {};
class NothingCardLine : public TestSupport::MainScreenFixture {};

} // namespace

TEST_F(EmptyResultLines, TheCollectionSaysSoWhenASearchListsNothing) {
    ClassicModeUIView& view = ReachMainScreen();
    CollectionPopup& popup = OpenCollection(view);
    const SceneObject& panel = *popup.Object().Find("Panel");
    EXPECT_EQ(Line(panel, "EmptyText"), nullptr) << "the list has rows";

    TypeSearch(popup, "zz");
    ASSERT_TRUE(Listed(popup).empty());
    const Text* line = Line(panel, "EmptyText");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text, "No elements match the search and filters.");

    TypeSearch(popup, "");
    EXPECT_EQ(Line(panel, "EmptyText"), nullptr);
}

TEST_F(NothingCardLine, ANothingCardSaysWhatHappenedAndACardWithAnElementDoesNot) {
    ClassicModeUIView& view = ReachMainScreen();
    PreparingResultScreen& card = *view.preparingDeskView->resultScreen;
    Put(view, {"water", "fire"});
    EXPECT_EQ(Prepare(view), "Success");
    EXPECT_EQ(Line(card.Object(), "NothingText"), nullptr);
    WaitForIdle(view);

    Put(view, {"earth", "earth"});
    EXPECT_EQ(Prepare(view), "Nothing");
    const Text* line = Line(card.Object(), "NothingText");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text, "These elements make nothing together. Try another mix!");
}
