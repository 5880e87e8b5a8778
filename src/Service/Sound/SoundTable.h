#pragma once
// Reads the sound table of the assets (sounds.json beside its WAV files) into the sound service's
// template data: the clips of every kind and variant, and the music tracks.
//
//   {"effects": [{"kind": "GeneralButtonClick", "variant": 0, "clips": ["click.wav", ...]}, ...],
//    "music": ["bed.wav", ...]}
//
// Problems are logged and leave out what they touch (an unknown kind, a clip that does not load, a
// malformed table), so the game runs with the sounds that remain.
#include <filesystem>

#include "Service/Sound/BackgroundSoundMap.h"
#include "Service/Sound/SoundScriptableObject.h"

namespace Platform {
class AudioSystem;
}

class SoundTable {
public:
    SoundScriptableObject soundScriptableObject;
    BackgroundSoundMap backgroundSoundMap;

    static SoundTable Load(const std::filesystem::path& tableFile, const Platform::AudioSystem& audio);
    // sounds/sounds.json in the game's assets folder.
    static std::filesystem::path DefaultFile();
};
