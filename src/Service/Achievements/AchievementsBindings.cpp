/*
 * Binds the achievement interface to a single shared NoAchievementService, so whoever resolves it
 * gets lookups that find nothing.
 */
#include "Service/Achievements/AchievementsBindings.h"

#include "Service/Achievements/IAchievementService.h"

using namespace Platform;

void BindAchievements(DiContainer& container) {
    container.Bind<IAchievementService>()
        .FromFactory([](DiContainer&) -> std::shared_ptr<IAchievementService> {
            return std::make_shared<NoAchievementService>();
        })
        .AsSingle();
}
