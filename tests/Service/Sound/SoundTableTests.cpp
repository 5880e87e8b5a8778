/*
 * Checks the loading of the sound table, which turns a JSON list of effects and music into clips.
 * The first test loads the shipped table through two audio outputs and asks for at least one
 * usable clip for each kind. The second writes small tables to a temporary folder and checks that
 * bad entries are logged and skipped without failing the rest.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Platform/Audio/AudioSystem.h"
#include "Platform/Storage/SourceAssets.h"
#include "Service/Sound/SoundTable.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Platform;

TEST(SoundTable, EveryKindHasAClipThatLoadsAndThereIsMusic) {
    // Through the mixer (SDL's dummy driver here) and silent, which only decodes.
    for (const auto output : {AudioSystem::Output::Dummy, AudioSystem::Output::Silent}) {
        // Declared before the table, so the audio system outlives the clips that were loaded
        // through it.
        const AudioSystem audio(output);
        SCOPED_TRACE(static_cast<int>(audio.GetOutput()));
        const SoundTable table = SoundTable::Load(SoundTable::DefaultFile(), audio);
        for (int i = 0; i < GeneralSoundTypesCount; ++i) {
            const auto kind = static_cast<GeneralSoundTypes>(i);
            SCOPED_TRACE(std::string(ToString(kind)));
            // Counts only variant 0, and only clips that are present and longer than zero, so a
            // row of failed clips does not satisfy the check.
            int loaded = 0;
            for (const auto& model : table.soundScriptableObject.soundModels)
                if (model.generalSoundType == kind && model.temporaryIndex == 0)
                    for (const auto& clip : model.sounds)
                        loaded += clip && clip->Length() > 0;
            EXPECT_GE(loaded, 1);
        }
        ASSERT_FALSE(table.backgroundSoundMap.backgroundMusic.empty());
        ASSERT_NE(table.backgroundSoundMap.backgroundMusic[0], nullptr);
        EXPECT_GT(table.backgroundSoundMap.backgroundMusic[0]->Length(), 1.0);
    }
}

TEST(SoundTable, WhatDoesNotLoadIsLoggedAndLeftOut) {
    TestSupport::TempDir dir;
    const auto sounds = Platform::SourceAssetsDir() / "sounds";
    std::filesystem::copy_file(sounds / "GeneralButtonClick_1.wav", dir / "click.wav");
    // Only click.wav survives from the first row: missing.wav does not exist and ../click.wav
    // points outside the folder. The second row goes because of its unknown kind, although its
    // clip could be loaded. The temporary stream closes at the end of the statement, so the file
    // is complete before Load reads it.
    std::ofstream(dir / "sounds.json") << R"({"effects": [
        {"kind": "GeneralButtonClick", "variant": 0, "clips": ["click.wav", "missing.wav", "../click.wav"]},
        {"kind": "NoSuchKind", "variant": 0, "clips": ["click.wav"]}],
      "music": ["missing.wav", "click.wav"]})";
    const AudioSystem audio(AudioSystem::Output::Silent);
    TestSupport::LogCapture log;
    const SoundTable table = SoundTable::Load(dir / "sounds.json", audio);
    ASSERT_EQ(table.soundScriptableObject.soundModels.size(), 1u);
    EXPECT_EQ(table.soundScriptableObject.soundModels[0].sounds.size(), 1u);
    EXPECT_TRUE(log.Contains("leaves the sounds folder"));
    EXPECT_TRUE(log.Contains("NoSuchKind"));
    // A track that does not load keeps its place.
    ASSERT_EQ(table.backgroundSoundMap.backgroundMusic.size(), 2u);
    // Tracks are chosen by index, so dropping the missing first one would turn click.wav from
    // track 1 into track 0.
    EXPECT_EQ(table.backgroundSoundMap.backgroundMusic[0], nullptr);
    EXPECT_NE(table.backgroundSoundMap.backgroundMusic[1], nullptr);

    std::ofstream(dir / "broken.json") << "{\"effects\": [";
    // JSON that is cut off gives an empty table and a log line, not an exception.
    const SoundTable broken = SoundTable::Load(dir / "broken.json", audio);
    EXPECT_TRUE(broken.soundScriptableObject.soundModels.empty());
    EXPECT_TRUE(log.Contains("is not valid"));
}
