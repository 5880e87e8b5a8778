#pragma once
// Compares a drawn picture with a committed reference in tests/data. With
// GAME_UPDATE_REFERENCE_IMAGES=1 the reference is written instead (look at it before committing it).
// Every comparison also writes the picture it got to the test temporary folder as <name>.actual.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Render/Png.h"

namespace TestSupport {

inline std::filesystem::path ReferencePath(const std::string& name) {
    return std::filesystem::path(GAME_TEST_DATA_DIR) / (name + ".png");
}

inline std::optional<Platform::ImageData> LoadPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    return Platform::DecodePng(bytes);
}

// The number of pixels differing by more than `tolerance` in some channel, and the worst difference.
inline std::pair<int, int> Difference(const Platform::ImageData& a, const Platform::ImageData& b,
                                      int tolerance) {
    int worst = 0, differing = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
        int pixel = 0;
        for (std::size_t c = 0; c < 4; ++c)
            pixel = std::max(pixel, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        if (pixel > tolerance) ++differing;
        worst = std::max(worst, pixel);
    }
    return {differing, worst};
}

// At most `allowed` pixels may differ by more than `tolerance`.
inline void ExpectMatchesReference(const Platform::ImageData& actual, const std::string& name, int tolerance,
                                   int allowed = 0) {
    const auto actualPath = std::filesystem::path(::testing::TempDir()) / (name + ".actual.png");
    ASSERT_TRUE(Platform::SavePng(actual, actualPath));
    if (const char* update = std::getenv("GAME_UPDATE_REFERENCE_IMAGES");
        update && *update && *update != '0') {
        ASSERT_TRUE(Platform::SavePng(actual, ReferencePath(name)));
        GTEST_SKIP() << "reference written to " << ReferencePath(name);
    }
    const auto reference = LoadPng(ReferencePath(name));
    ASSERT_TRUE(reference) << "no reference picture at " << ReferencePath(name);
    ASSERT_EQ(reference->width, actual.width);
    ASSERT_EQ(reference->height, actual.height);
    const auto [differing, worst] = Difference(actual, *reference, tolerance);
    EXPECT_LE(differing, allowed) << "pixels differ from the reference by up to " << worst
                                  << " per channel; see " << actualPath;
}

} // namespace TestSupport
