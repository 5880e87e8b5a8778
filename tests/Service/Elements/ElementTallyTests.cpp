// The rarity and category counts kept between uses: a growing catalogue is read only where it grew,
// and one built anew is counted again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Service/Elements/ElementTally.h"

namespace {

// A source whose list the test can grow, replace or shorten, and which adds up what it hands out
// so that the tally's reading can be measured. Predicates are ignored: windows and counts cover
// the whole list.
class Catalogue : public ElementDataSource {
public:
    std::vector<std::shared_ptr<Element>> elements;
    int read = 0; // elements handed out

    // The end is inclusive and the window is clipped to the list: with 3 elements, 2 to 9 gives
    // one.
    std::vector<std::shared_ptr<Element>> GetElements(int start, int end, const Predicate&) override {
        std::vector<std::shared_ptr<Element>> window;
        for (int i = std::max(start, 0); i <= end && i < static_cast<int>(elements.size()); ++i)
            window.push_back(elements[static_cast<std::size_t>(i)]);
        read += static_cast<int>(window.size());
        return window;
    }
    int GetElementsCount(const Predicate&) override { return static_cast<int>(elements.size()); }

    void Add(ElementRarity rarity, std::vector<std::string> categories) {
        auto element = std::make_shared<Element>();
        element->Name = "element " + std::to_string(elements.size());
        element->Rarity = rarity;
        element->CategoryNames = std::move(categories);
        elements.push_back(std::move(element));
    }
};

struct Counts {
    int common, rare, divine, nature, sky;
    bool operator==(const Counts&) const = default;
};

// The order must match the fields of Counts, which is filled by position.
Counts Read(const ElementTally& tally) {
    return {tally.RarityCount(ElementRarity::Common), tally.RarityCount(ElementRarity::Rare),
            tally.RarityCount(ElementRarity::Divine), tally.CategoryCount("nature"),
            tally.CategoryCount("sky")};
}

} // namespace

TEST(ElementTally, CountsOnlyWhatTheCatalogueGainedAndStartsOverWhenItWasBuiltAnew) {
    auto catalogue = std::make_shared<Catalogue>();
    catalogue->Add(ElementRarity::Common, {"nature"});
    catalogue->Add(ElementRarity::Common, {"nature", "sky"});
    catalogue->Add(ElementRarity::Rare, {});
    ElementTally tally(catalogue);
    tally.Refresh();
    // The rare element has no category, so it counts for its rarity alone.
    EXPECT_EQ(Read(tally), (Counts{2, 1, 0, 2, 1}));
    EXPECT_EQ(tally.CategoryCount("fire"), 0);

    catalogue->read = 0;
    tally.Refresh();
    EXPECT_EQ(Read(tally), (Counts{2, 1, 0, 2, 1})) << "nothing new, nothing counted twice";
    catalogue->Add(ElementRarity::Divine, {"sky"});
    catalogue->Add(ElementRarity::Rare, {"sky"});
    tally.Refresh();
    EXPECT_EQ(Read(tally), (Counts{2, 2, 1, 2, 3}));
    // The reading was last reset before the refresh that found nothing new, so the limit covers
    // both refreshes: two gained elements and one look back in each.
    EXPECT_LE(catalogue->read, 2 + 2) << "the gained elements and a look at the last counted one";

    // The same number of elements, built anew: none of the old counts stay.
    catalogue->elements.clear();
    // Five elements as before, again named "element 0" to "element 4", so neither the size nor the
    // last name gives the change away.
    for (int i = 0; i < 5; ++i)
        catalogue->Add(ElementRarity::Divine, {});
    tally.Refresh();
    EXPECT_EQ(Read(tally), (Counts{0, 0, 5, 0, 0}));

    catalogue->elements.resize(2);
    tally.Refresh();
    EXPECT_EQ(Read(tally), (Counts{0, 0, 2, 0, 0})) << "a shorter catalogue is counted again";
}
