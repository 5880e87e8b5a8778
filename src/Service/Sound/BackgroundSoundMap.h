#pragma once
// The music tracks; a track is known by its position in the list.
#include <memory>
#include <vector>

#include "Platform/Audio/AudioClip.h"

struct BackgroundSoundMap {
    std::vector<std::shared_ptr<const Platform::AudioClip>> backgroundMusic;
};
