#pragma once
// Compares a drawn picture with a committed reference in tests/data, within a tolerance per channel
// for differences in anti-aliasing. With GAME_UPDATE_REFERENCE_IMAGES=1 the reference is written
// instead (look at it before committing it). Every run also writes what it drew to the test
// temporary folder as "<name>.actual.png".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Render/IRenderer.h"
#include "Platform/Render/Png.h"
#include "Platform/Storage/SourceAssets.h"

namespace TestSupport {

// The two window sizes every picture is checked at: half and full reference size.
struct PictureSize {
    int width;
    int height;
};
inline constexpr PictureSize PictureSizes[] = {{540, 960}, {1080, 1920}};
// "540x960": the reference names' suffix and the parameterised tests' names.
inline std::string SizeSuffix(const PictureSize& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

inline std::filesystem::path ReferencePicturePath(const std::string& name) {
    return Platform::SourceAssetsDir().parent_path() / "tests" / "data" / (name + ".png");
}

inline std::optional<Platform::ImageData> LoadPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    return Platform::DecodePng(bytes);
}

// The largest difference of any channel, and how many pixels differ by more than `tolerance`.
inline int MaxChannelDifference(const Platform::ImageData& a, const Platform::ImageData& b, int tolerance,
                                int& differing) {
    int worst = 0;
    differing = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int pixel = 0;
        for (std::size_t c = 0; c < 4; ++c)
            pixel = std::max(pixel, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        if (pixel > tolerance) ++differing;
        worst = std::max(worst, pixel);
    }
    return worst;
}

// At most `allowed` pixels may differ by more than `tolerance` (text drawn by the whole game).
inline void ExpectMatchesReference(const Platform::ImageData& actual, const std::string& name,
                                   int tolerance = 8, int allowed = 0) {
    const auto actualPath = std::filesystem::path(::testing::TempDir()) / (name + ".actual.png");
    ASSERT_TRUE(Platform::SavePng(actual, actualPath));
    if (const char* update = std::getenv("GAME_UPDATE_REFERENCE_IMAGES");
        update && *update && *update != '0') {
        std::filesystem::create_directories(ReferencePicturePath(name).parent_path());
        ASSERT_TRUE(Platform::SavePng(actual, ReferencePicturePath(name)));
        GTEST_SKIP() << "reference written to " << ReferencePicturePath(name);
    }
    const auto reference = LoadPng(ReferencePicturePath(name));
    ASSERT_TRUE(reference) << "no reference picture at " << ReferencePicturePath(name);
    ASSERT_EQ(reference->width, actual.width);
    ASSERT_EQ(reference->height, actual.height);
    int differing = 0;
    const int worst = MaxChannelDifference(actual, *reference, tolerance, differing);
    EXPECT_LE(differing, allowed) << "pixels differ from the reference by up to " << worst
                                  << " per channel; see " << actualPath;
}

} // namespace TestSupport
