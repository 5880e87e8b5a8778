#pragma once
// Binds the test screen: its view, its controller and the achievements cache it reads.
#include "Platform/Di/DiContainer.h"

class ExtraModeInstaller {
public:
    static constexpr const char* AchievementsCacheKey = "AchievementsCache";

    void InstallBindings(Platform::DiContainer& container);
};
