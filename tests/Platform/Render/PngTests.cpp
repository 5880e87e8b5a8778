/*
 * Takes pictures through the PNG encoder and decoder, in memory and by way of a file, and compares
 * size and pixels with the original. PNG is lossless, so the comparison is exact. Bad input has to
 * give an empty result and a logged error on both sides.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Platform/Render/Png.h"
#include "support/LogCapture.h"

using namespace Platform;

namespace {

// Every channel differs from pixel to pixel, and alpha runs from transparent to opaque.
ImageData Sample() {
    ImageData image{5, 3, {}};
    // Fifteen pixels keep every channel within a byte: at i = 14 they are 238, 73, 73 and 255.
    for (int i = 0; i < image.width * image.height; ++i)
        image.rgba.insert(image.rgba.end(), {std::uint8_t(i * 17), std::uint8_t(255 - i * 13),
                                             std::uint8_t(i * 5 + 3), std::uint8_t(i * 255 / 14)});
    return image;
}

void ExpectEqual(const ImageData& actual, const ImageData& expected) {
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
    EXPECT_EQ(actual.rgba, expected.rgba);
}

TEST(Png, EncodedPicturesDecodeToTheSamePixels) {
    const ImageData image = Sample();
    const std::vector<std::uint8_t> bytes = EncodePng(image);
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GT(bytes.size(), sizeof signature);
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), bytes.begin()));
    const auto decoded = DecodePng(bytes);
    ASSERT_TRUE(decoded.has_value());
    ExpectEqual(*decoded, image);
}

TEST(Png, SavedFileReplacesAnOldOneAndDecodes) {
    // The process id keeps test runs going on at the same time from sharing a file.
    const auto path =
        std::filesystem::temp_directory_path() / ("png-test-" + std::to_string(::getpid()) + ".png");
    // The stream is a temporary, so the old content is flushed and the file closed before SavePng
    // opens the same path.
    std::ofstream(path) << "an older and much longer file than the picture that replaces it, "
                        << std::string(4096, 'x');
    ASSERT_TRUE(SavePng(Sample(), path));
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    // Removed before the assertions, so that a failed decode leaves no file behind.
    std::filesystem::remove(path);
    const auto decoded = DecodePng(bytes);
    ASSERT_TRUE(decoded.has_value());
    ExpectEqual(*decoded, Sample());
}

TEST(Png, BadBytesDecodeToNoneWithAnError) {
    std::vector<std::uint8_t> truncated = EncodePng(Sample());
    truncated.resize(truncated.size() / 2);
    const std::string text = "certainly not a picture";
    // No bytes at all, bytes without the PNG signature, and a proper start that breaks off
    // halfway.
    const std::vector<std::vector<std::uint8_t>> inputs = {{}, {text.begin(), text.end()}, truncated};
    for (const auto& bytes : inputs) {
        SCOPED_TRACE(bytes.size());
        TestSupport::LogCapture log;
        EXPECT_FALSE(DecodePng(bytes).has_value());
        EXPECT_TRUE(log.Contains("PNG decode failed"));
    }
}

TEST(Png, MalformedImagesAreNotEncoded) {
    // An empty image, one a byte short of the 2 * 2 * 4 = 16 it needs, and one with a negative
    // width.
    const ImageData images[] = {{}, {2, 2, std::vector<std::uint8_t>(15)}, {-1, 4, {}}};
    for (const auto& image : images) {
        TestSupport::LogCapture log;
        EXPECT_TRUE(EncodePng(image).empty());
        EXPECT_TRUE(log.Contains("PNG encode failed"));
    }
    EXPECT_FALSE(SavePng(ImageData{}, std::filesystem::temp_directory_path() / "never-written.png"));
}

} // namespace
