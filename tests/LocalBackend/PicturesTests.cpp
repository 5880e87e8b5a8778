// The pictures the local backend draws: two letters of the name on a colour taken from it for an
// element, a glyph for a category; served without a credential.
#include <gtest/gtest.h>

#include <httplib.h>
#include <string>
#include <vector>

#include "LocalBackend.h"
#include "Pictures.h"
#include "Platform/Render/Png.h"

namespace {

// A failed decode is recorded without stopping the test, and a default image is returned in its
// place. A caller that indexes into the pixels must therefore assert the size first, as the
// picture test does with its width of 128.
Platform::ImageData Decoded(const std::vector<std::uint8_t>& png) {
    const auto image = Platform::DecodePng(png);
    EXPECT_TRUE(image);
    return image.value_or(Platform::ImageData{});
}

} // namespace

TEST(LocalBackendImages, AnElementShowsTheFirstLettersOfTwoWordsOrTheFirstTwoOfOne) {
    struct Case {
        const char* name;
        const char* letters;
    };
    // Words end at a space, "&" or "/", so "salt & pepper" gives S and P. A digit may stand as a
    // letter: "seed 00042" gives "S0". The two-byte accented letters at both ends of the last name
    // are passed over, which leaves "T", and a name without characters gives "?".
    const Case cases[] = {
        {"water", "WA"},           {"wind", "WI"},       {"ice cream", "IC"}, {"salt & pepper", "SP"},
        {"fire/ice", "FI"},        {"seed 00042", "S0"}, {"x", "X"},          {"", "?"},
        {"\xC3\xA9t\xC3\xA9", "T"}};
    for (const auto& c : cases)
        EXPECT_EQ(Local::PictureLetters(c.name), c.letters) << c.name;
}

TEST(LocalBackendImages, NamesThatShareALetterGetPicturesThatDiffer) {
    const auto water = Decoded(Local::ElementPicture("water"));
    const auto wind = Decoded(Local::ElementPicture("wind"));
    ASSERT_EQ(water.width, 128);
    ASSERT_EQ(wind.width, 128);
    EXPECT_NE(water.rgba, wind.rgba);
    EXPECT_EQ(Decoded(Local::ElementPicture("water")).rgba, water.rgba) << "the same name, the same picture";
    // The centre is a colour, the corners clear.
    EXPECT_EQ(water.rgba[3], 0);
    // Four bytes a pixel, alpha last: column 20 of row 64 is pixel 8212, whose alpha is byte
    // 32851.
    EXPECT_EQ(water.rgba[(64 * 128 + 20) * 4 + 3], 255);
    EXPECT_NE(Decoded(Local::CategoryPicture("Weather")).rgba,
              Decoded(Local::CategoryPicture("Nature")).rgba);
}

TEST(LocalBackendImages, ElementAndCategoryPicturesAreServedToAnyone) {
    Local::LocalBackend::Options options;
    // The backend has a credential set but the client below sends none, so a 200 shows that these
    // paths do not ask for it.
    options.credential = "secret";
    options.dataFile = ":memory:";
    Local::LocalBackend backend(options);
    httplib::Client client("127.0.0.1", backend.Start());
    // The paths are already percent-encoded; encoding them again would turn "%20" into "%2520" and
    // ask for another name.
    client.set_url_encode(false);
    for (const char* path : {"/images/ice%20cream.png", "/images/categories/Basic.png"}) {
        const auto answer = client.Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 200) << path;
        EXPECT_EQ(answer->get_header_value("Content-Type"), "image/png");
        const auto image =
            Platform::DecodePng(std::vector<std::uint8_t>(answer->body.begin(), answer->body.end()));
        ASSERT_TRUE(image) << path;
        EXPECT_EQ(image->width, 128);
    }
}
