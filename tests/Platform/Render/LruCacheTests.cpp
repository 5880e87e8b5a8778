/*
 * Checks, on caches that hold two entries, that inserting a third key drops the entry touched
 * longest ago. Both a Find that hits and an Insert over an existing key count as a touch, so each
 * test first touches "a" and then expects "b" to go.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Render/LruCache.h"

using namespace Platform;

TEST(LruCache, ForgetsTheLeastRecentlyUsedEntryFirst) {
    LruCache<std::string, int> cache(2);
    cache.Insert("a", 1);
    cache.Insert("b", 2);
    ASSERT_NE(cache.Find("a"), nullptr); // "b" is now the oldest
    cache.Insert("c", 3);
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Find("b"), nullptr);
    ASSERT_NE(cache.Find("a"), nullptr);
    EXPECT_EQ(*cache.Find("a"), 1);
    EXPECT_EQ(*cache.Find("c"), 3);
}

TEST(LruCache, ReplacingAKeyKeepsOneEntryAndRefreshesIt) {
    LruCache<std::string, int> cache(2);
    cache.Insert("a", 1);
    cache.Insert("b", 2);
    cache.Insert("a", 10); // "b" is now the oldest
    EXPECT_EQ(cache.Size(), 2u);
    cache.Insert("c", 3);
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_EQ(*cache.Find("a"), 10);
}
