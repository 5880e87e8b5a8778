/*
 * Checks the arithmetic of the loading window and the cache that is filled from it.
 * PooledDataWindow works on indices alone: First gives the range for a fresh list, and
 * AfterBinding gives the next range for a bound index, or no value when the loaded one will do.
 * PooledDataCache takes such a range, fetches what it lacks through a callback and drops what lies
 * outside. Ranges include both ends, so {0, -1} is an empty one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Core/PooledData/PooledDataCache.h"
#include "Core/PooledData/PooledDataWindow.h"

TEST(PooledDataWindow, FirstWindowCoversTheVisibleItemsAndTheBuffer) {
    struct Case {
        int visible, buffer, count;
        PooledDataWindow window;
    };
    // The end is the smaller of V + B and the last index: 10 + 4 = 14 for 100 items, but 11 for
    // 12.
    for (const Case& c : {
             Case{10, 4, 100, {0, 14}}, Case{10, 4, 12, {0, 11}}, // a short list is loaded whole
             Case{0, 4, 100, {0, 4}},                             // a one-screen scroll
             Case{10, 4, 0, {0, -1}},                             // nothing to load
         })
        EXPECT_EQ(PooledDataWindow::First(c.visible, c.buffer, c.count), c.window)
            << c.visible << " visible, " << c.buffer << " buffer, " << c.count << " items";
    EXPECT_TRUE(PooledDataWindow::First(10, 4, 0).Empty());
}

TEST(PooledDataWindow, MovesAheadInTheDirectionOfScrolling) {
    // B = 4, V = 10, N = 100 unless the case says otherwise.
    struct Case {
        std::string what;
        int index;
        // Both are empty when nothing is loaded. The two edges differ: binding the last loaded
        // index moves the window, binding the first does not.
        std::optional<int> min, max;
        int visible, count;
        std::optional<PooledDataWindow> window;
    };
    // Forward gives [i - V - B, i + 2B], so 30 gives [16, 38]; back gives [i - 2B, i + V], so 35
    // gives [27, 45]. At the ends of the list the window is cut and can reach further the other
    // way: 97 starts at 81, not 83, and 2 ends at 14, not 12.
    const Case cases[] = {
        {"inside the window", 20, 10, 30, 10, 100, std::nullopt},
        {"on the first loaded item", 10, 10, 30, 10, 100, std::nullopt},
        {"forward onto the last loaded item", 30, 10, 30, 10, 100, PooledDataWindow{16, 38}},
        {"forward past the window", 60, 10, 30, 10, 100, PooledDataWindow{46, 68}},
        {"forward near the end", 97, 80, 97, 10, 100, PooledDataWindow{81, 99}},
        {"forward near the start", 14, 0, 14, 10, 100, PooledDataWindow{0, 22}},
        {"back below the window", 35, 36, 58, 10, 100, PooledDataWindow{27, 45}},
        {"back near the start", 2, 3, 20, 10, 100, PooledDataWindow{0, 14}},
        {"back far away", 5, 80, 99, 10, 100, PooledDataWindow{0, 15}},
        {"one-screen scroll forward", 4, 0, 4, 0, 100, PooledDataWindow{0, 12}},
        {"one-screen scroll back", 20, 21, 33, 0, 100, PooledDataWindow{12, 20}},
        {"nothing loaded although items exist", 50, std::nullopt, std::nullopt, 10, 100,
         PooledDataWindow{36, 58}},
    };
    for (const Case& c : cases) {
        const auto window = PooledDataWindow::AfterBinding(c.index, c.min, c.max, 4, c.visible, c.count);
        EXPECT_EQ(window, c.window) << c.what;
        if (window) {
            EXPECT_TRUE(window->Contains(c.index)) << c.what << ": the bound item is in the window";
        }
    }
}

namespace {

struct Fetcher {
    std::vector<std::pair<int, int>> asked;
    // In effect no limit. It cuts by index, not by number of items: with 8, a request for 5 to 12
    // yields 5, 6 and 7.
    int answerLimit = 1 << 30;
    std::vector<PooledData<std::string>> operator()(int first, int last) {
        asked.emplace_back(first, last);
        std::vector<PooledData<std::string>> answer;
        for (int i = first; i <= last && i < answerLimit; ++i)
            answer.emplace_back("item " + std::to_string(i), i);
        return answer;
    }
};

// Find gives null for an index that is not loaded, so the map holds just the loaded indices from 0
// to upTo.
std::map<int, std::string> Contents(const PooledDataCache<std::string>& cache, int upTo) {
    std::map<int, std::string> contents;
    for (int i = 0; i <= upTo; ++i)
        if (const auto* d = cache.Find(i)) contents[i] = d->Item();
    return contents;
}

} // namespace

TEST(PooledDataCache, AsksOnceForTheMissingRangeAndDropsWhatLeftTheWindow) {
    PooledDataCache<std::string> cache;
    Fetcher fetch;
    // std::ref hands over this very fetcher, so `asked` fills here and not in a copy.
    cache.LoadBatch({0, 9}, std::ref(fetch));
    cache.LoadBatch({4, 14}, std::ref(fetch));
    EXPECT_EQ(fetch.asked, (std::vector<std::pair<int, int>>{{0, 9}, {10, 14}}));
    EXPECT_EQ(cache.MinIndex(), 4);
    EXPECT_EQ(cache.MaxIndex(), 14);
    EXPECT_EQ(cache.Find(12)->Item(), "item 12");
    cache.LoadBatch({5, 12}, std::ref(fetch));
    EXPECT_EQ(fetch.asked.size(), 2u) << "nothing missing, nothing asked";
    cache.LoadBatch({0, -1}, std::ref(fetch));
    EXPECT_EQ(cache.Size(), 0u);
}

TEST(PooledDataCache, AShortAnswerLeavesTheRestUnloadedAndALaterGapIsFilledInPlace) {
    PooledDataCache<std::string> cache;
    Fetcher fetch;
    fetch.answerLimit = 8;
    cache.LoadBatch({5, 12}, std::ref(fetch));
    EXPECT_EQ(cache.MaxIndex(), 7);
    fetch.answerLimit = 1 << 30;
    // Missing now: 2..4 before the run and 8..10 after it.
    cache.LoadBatch({2, 10}, std::ref(fetch));
    // One request spans both gaps, so 5 to 7 arrive a second time; the cache must still hold each
    // of the nine items 2 to 10 once, at its own index.
    EXPECT_EQ(fetch.asked.back(), (std::pair<int, int>{2, 10}));
    const auto contents = Contents(cache, 20);
    ASSERT_EQ(contents.size(), 9u);
    for (const auto& [index, item] : contents)
        EXPECT_EQ(item, "item " + std::to_string(index));
}
