/*
 * Binds what the extra screen needs: an achievement cache built on the preferences, the view, and
 * the controller that receives both.
 */
#include "Startup/ExtraModeInstaller.h"

#include "Core/Views/RootCanvas.h"
#include "Modules/ExtraMode/ExtraModeController.h"
#include "Modules/ExtraMode/ExtraModeUIView.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/Cache/CacheCollectionService.h"

using namespace Platform;

void ExtraModeInstaller::InstallBindings(DiContainer& container) {
    // Bound so that the test screen can be opened; nothing else reads this cache.
    container.Bind<ICacheCollectionService<AchievementDto>>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<CacheCollectionService<AchievementDto>>(c.Resolve<PlayerPrefs>(),
                                                                            AchievementsCacheKey);
        })
        .AsSingle();
    // Not AsSingle, unlike the main screen's view: each resolve builds a new view under the canvas
    // content.
    container.Bind<ExtraModeUIView>().FromTemplate(ExtraModeUIView::MakeTemplate(), [](DiContainer& c) {
        return c.Resolve<RootCanvas>()->ContentParent();
    });
    // Controllers are new at each resolve but share the one cache, which they get by its interface
    // and not by the class bound above.
    container.Bind<ExtraModeController>().FromFactory([](DiContainer& c) {
        return std::make_shared<ExtraModeController>(c.Resolve<IRootController>(),
                                                     c.Resolve<ExtraModeUIView>().get(),
                                                     c.Resolve<ICacheCollectionService<AchievementDto>>());
    });
}
