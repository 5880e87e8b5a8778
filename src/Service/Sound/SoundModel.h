#pragma once
// One entry of the sound table: the clips of a kind and variant.
#include <memory>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Service/Sound/GeneralSoundTypes.h"

struct SoundModel {
    GeneralSoundTypes generalSoundType = GeneralSoundTypes::GeneralButtonClick;
    std::vector<std::shared_ptr<const Platform::AudioClip>> sounds;
    // The variant; 0 for kinds without variants.
    int temporaryIndex = 0;
};
