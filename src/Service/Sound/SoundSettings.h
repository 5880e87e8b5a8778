#pragma once
// The player's sound settings, stored as JSON under "SoundSettings" with the members in this order.
#include <algorithm>

struct SoundSettings {
    bool backgroundMusicEnabled = true;
    bool soundEffectsEnabled = true;
    float backgroundMusicVolume = 0.7f;
    float soundEffectsVolume = 0.7f;

    static float ClampVolume(float volume) { return std::clamp(volume, 0.f, 1.f); }

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("backgroundMusicEnabled", self.backgroundMusicEnabled);
        field("soundEffectsEnabled", self.soundEffectsEnabled);
        field("backgroundMusicVolume", self.backgroundMusicVolume);
        field("soundEffectsVolume", self.soundEffectsVolume);
    }
};
