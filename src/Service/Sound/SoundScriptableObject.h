#pragma once
// The sound table: every kind and variant with its clips.
#include <vector>

#include "Service/Sound/SoundModel.h"

struct SoundScriptableObject {
    std::vector<SoundModel> soundModels;
};
