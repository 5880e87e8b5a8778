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
        return answer;
    }
    int GetElementsCount(const Predicate&) override { return 100; }
    int limit = 1 << 30;
};

class OpenProvider : public CollectionDataProvider {
public:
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
