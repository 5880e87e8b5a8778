#pragma once
// Compares a drawn picture with a committed reference in tests/data. With
// GAME_UPDATE_REFERENCE_IMAGES=1 in the environment the reference is written instead (look at it
// before committing it). Every comparison also writes the picture it got to the test temporary
// folder as <name>.actual.png.
#include <gtest/gtest.h>

#include <iostream>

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

inline std::filesystem::path ReferencePicturePath(const std::string& name) {
    return std::filesystem::path(GAME_TEST_DATA_DIR) / (name + ".png");
}

inline std::optional<Platform::ImageData> LoadPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    return Platform::DecodePng(bytes);
}

// The largest difference of a channel, and how many pixels differ by more than `tolerance`.
inline int MaxChannelDifference(const Platform::ImageData& a, const Platform::ImageData& b, int tolerance,
                                int& differing) {
    int worst = 0;
    differing = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
        int pixel = 0;
        for (std::size_t c = 0; c < 4; ++c)
            pixel = std::max(pixel, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        if (pixel > tolerance) ++differing;
        worst = std::max(worst, pixel);
    }
    return worst;
}

// Checks `actual` against the reference `name` (or writes it, see above); per-channel `tolerance`
// for differences in anti-aliasing.
inline void ExpectMatchesReference(const Platform::ImageData& actual, const std::string& name,
                                   int tolerance = 8) {
    const auto actualPath = std::filesystem::path(::testing::TempDir()) / (name + ".actual.png");
    ASSERT_TRUE(Platform::SavePng(actual, actualPath));
    const auto path = ReferencePicturePath(name);
    if (const char* update = std::getenv("GAME_UPDATE_REFERENCE_IMAGES");
        update && *update && *update != '0') {
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(Platform::SavePng(actual, path));
        std::cout << "reference written to " << path << "\n";
        return;
    }
    const auto reference = LoadPng(path);
    ASSERT_TRUE(reference) << "no reference picture at " << path;
    ASSERT_EQ(reference->width, actual.width);
    ASSERT_EQ(reference->height, actual.height);
    int differing = 0;
    const int worst = MaxChannelDifference(actual, *reference, tolerance, differing);
    EXPECT_EQ(differing, 0) << name << ": pixels differ from the reference by up to " << worst
                            << " per channel; see " << actualPath;
}

} // namespace TestSupport
