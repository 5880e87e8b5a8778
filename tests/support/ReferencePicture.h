#pragma once
// Reference pictures: every picture the tests compare with lives in tests/data as
// "<screen>_<width>x<height>.png", one for each of its sizes, and has its row in `ReferencePictures`
// below. A test draws a screen and calls ExpectMatchesPicture(picture, "<screen>", size). With
// GAME_UPDATE_REFERENCE_IMAGES=1 the reference is written instead; every picture test's suite is
// named "...Pictures", so
//   GAME_UPDATE_REFERENCE_IMAGES=1 build/game_tests --gtest_filter='*Pictures*'
// writes them all (look at each before committing it). Every run also writes what it drew to the
// test temporary folder as "<name>.actual.png".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

// A picture drawn at a quarter of the reference size (a small scene of the engine alone).
inline constexpr PictureSize QuarterSize[] = {{270, 480}};

struct ReferencePicture {
    std::string_view screen;
    std::span<const PictureSize> sizes;
    // Per channel, for differences in anti-aliasing.
    int tolerance;
    // How many pixels may differ by more than the tolerance, in rows of the window's width (text
    // drawn by the whole game moves by a pixel here and there).
    double allowedRows;
};

// Every reference picture, one row per screen.
inline constexpr ReferencePicture ReferencePictures[] = {
    {"main_screen", PictureSizes, 24, 1},
    {"main_header", PictureSizes, 24, 0.1},
    {"result_card", PictureSizes, 24, 1},
    {"main_screen_panels", PictureSizes, 24, 1},
    {"tutorial_step1", PictureSizes, 24, 1},
    {"collection", PictureSizes, 24, 1},
    {"element_card", PictureSizes, 24, 1},
    {"history_popup", PictureSizes, 24, 1},
    {"reward_popup", PictureSizes, 24, 1},
    {"element_pack_popup", PictureSizes, 24, 1},
    {"daily_bonus_popup", PictureSizes, 24, 1},
    {"shop_popup", PictureSizes, 24, 1},
    {"settings_popup", PictureSizes, 8, 0},
    {"display_tab", PictureSizes, 8, 0},
    {"account_tab", PictureSizes, 8, 0},
    {"delete_user_popup", PictureSizes, 8, 0},
    {"registration_popup", PictureSizes, 8, 0},
    {"privacy_policy_popup", PictureSizes, 8, 0},
    {"ui_scene", QuarterSize, 8, 0},
    {"tip_popup", PictureSizes, 24, 1},
};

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

// At most `allowed` pixels may differ by more than `tolerance`.
inline void ExpectMatchesFile(const Platform::ImageData& actual, const std::string& name, int tolerance = 8,
                              int allowed = 0) {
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

inline const ReferencePicture* FindReferencePicture(std::string_view screen) {
    for (const ReferencePicture& picture : ReferencePictures)
        if (picture.screen == screen) return &picture;
    return nullptr;
}

// Compares `actual` with tests/data/<screen>_<width>x<height>.png; the screen and the size must be
// in the table.
inline void ExpectMatchesPicture(const Platform::ImageData& actual, std::string_view screen,
                                 const PictureSize& size) {
    const ReferencePicture* picture = FindReferencePicture(screen);
    ASSERT_NE(picture, nullptr) << "no row for \"" << screen << "\" in ReferencePictures";
    ASSERT_TRUE(std::ranges::any_of(
        picture->sizes,
        [&](const PictureSize& s) { return s.width == size.width && s.height == size.height; }))
        << screen << " has no picture at " << SizeSuffix(size);
    ExpectMatchesFile(actual, std::string(screen) + "_" + SizeSuffix(size), picture->tolerance,
                      static_cast<int>(picture->allowedRows * size.width));
}

} // namespace TestSupport
