// The table of reference pictures and the files in tests/data name the same pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/ReferencePicture.h"

TEST(ReferencePictureTable, EveryPictureInTestDataHasItsRowAndEveryRowItsPictures) {
    std::set<std::string> listed;
    std::set<std::string_view> screens;
    for (const auto& picture : TestSupport::ReferencePictures) {
        // The set `listed` would swallow a repeated row, so the flag returned by insert is what
        // exposes a second row for the same screen.
        EXPECT_TRUE(screens.insert(picture.screen).second) << "two rows for " << picture.screen;
        for (const auto& size : picture.sizes)
            listed.insert(std::string(picture.screen) + "_" + TestSupport::SizeSuffix(size) + ".png");
    }
    std::set<std::string> files;
    // Only the parent directory of the path is used, so no picture called x has to exist.
    for (const auto& entry :
         std::filesystem::directory_iterator(TestSupport::ReferencePicturePath("x").parent_path()))
        if (entry.path().extension() == ".png") files.insert(entry.path().filename().string());
    EXPECT_EQ(files, listed);
}
