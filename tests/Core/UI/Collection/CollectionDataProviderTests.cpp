// The collection list's data side on its own: windows of the catalogue under a filter.
#include <gtest/gtest.h>

#include "Core/UI/Collection/CollectionDataProvider.h"
#include "Platform/Scene/Runtime.h"

using namespace Platform;

namespace {

// A catalogue that answers at most `limit` elements per window, however many are asked for.
class ShortCatalogue : public ElementDataSource {
public:
    std::vector<std::shared_ptr<Element>> GetElements(int start, int end, const Predicate&) override {
        std::vector<std::shared_ptr<Element>> answer;
        for (int i = start; i <= end && static_cast<int>(answer.size()) < limit; ++i) {
            answer.push_back(std::make_shared<Element>());
            answer.back()->Name = "element " + std::to_string(i);
        }
        handedOut += static_cast<int>(answer.size());
        return answer;
    }
    int GetElementsCount(const Predicate&) override { return 100; }
    int limit = 1 << 30;
    int handedOut = 0; // elements answered so far
};

class OpenProvider : public CollectionDataProvider {
public:
    using CollectionDataProvider::GetElementsCount;
    using CollectionDataProvider::GetPooledData;
};

} // namespace

// Each position of the window is paired with the element answered for it; an answer shorter than
// the window pairs only the positions it covers instead of reading past its end.
TEST(CollectionDataProvider, PairsEachPositionWithItsElementAndNoMoreThanTheAnswerHolds) {
    Runtime runtime;
    auto catalogue = std::make_shared<ShortCatalogue>();
    auto& provider = runtime.GetScene().CreateObject("List").AddComponent<OpenProvider>();
    provider.Construct({.elements = catalogue});

    auto window = provider.GetPooledData(10, 14, {});
    ASSERT_EQ(window.size(), 5u);
    EXPECT_EQ(window.front().Index(), 10);
    EXPECT_EQ(window.front().Item()->Name, "element 10");
    EXPECT_EQ(window.back().Index(), 14);
    EXPECT_EQ(window.back().Item()->Name, "element 14");

    catalogue->limit = 2;
    window = provider.GetPooledData(20, 24, {});
    ASSERT_EQ(window.size(), 2u);
    EXPECT_EQ(window.back().Index(), 21);
    EXPECT_EQ(window.back().Item()->Name, "element 21");

    catalogue->limit = 0;
    EXPECT_TRUE(provider.GetPooledData(0, 4, {}).empty());
}

// A filtered search reads the catalogue once; its windows, near the top or deep down, read only the
// elements they show, from the positions that read kept, and the next search reads again.
TEST(CollectionDataProvider, AFilteredSearchReadsTheCatalogueOnceForAllItsWindows) {
    Runtime runtime;
    auto catalogue = std::make_shared<ShortCatalogue>();
    auto& provider = runtime.GetScene().CreateObject("List").AddComponent<OpenProvider>();
    provider.Construct({.elements = catalogue});
    const auto endsWith = [](char digit) {
        return [digit](const std::shared_ptr<Element>& e) { return e->Name.back() == digit; };
    };

    ASSERT_EQ(provider.GetElementsCount(endsWith('7')), 10);
    EXPECT_EQ(catalogue->handedOut, 100) << "one pass over the catalogue";
    int shown = 0;
    struct Window {
        int first, last;
        std::vector<std::string> names;
    };
    const Window windows[] = {
        {0, 1, {"element 7", "element 17"}},
        {8, 12, {"element 87", "element 97"}}, // past the end: only what there is
        {4, 4, {"element 47"}},
        {10, 12, {}},
    };
    for (const auto& w : windows) {
        std::vector<std::string> names;
        int index = w.first;
        for (const auto& data : provider.GetPooledData(w.first, w.last, endsWith('7'))) {
            EXPECT_EQ(data.Index(), index++);
            names.push_back(data.Item()->Name);
            ++shown;
        }
        EXPECT_EQ(names, w.names) << "window " << w.first << " to " << w.last;
    }
    EXPECT_EQ(catalogue->handedOut, 100 + shown) << "windows read more than they show";

    ASSERT_EQ(provider.GetElementsCount(endsWith('3')), 10);
    const auto window = provider.GetPooledData(9, 9, endsWith('3'));
    ASSERT_EQ(window.size(), 1u);
    EXPECT_EQ(window.front().Item()->Name, "element 93");
}
