/*
 * Binds one shared feed service, built only when it is resolved, and adds its Init to the start
 * steps under MainScreenStart::InventionsFeed.
 */
#include "Service/LastInventedElements/LastInventedElementsBindings.h"

#include "Service/App/IApplicationService.h"
#include "Service/App/StartSteps.h"
#include "Service/Backend/AuthorizeHttpService.h"
#include "Service/Elements/IElementIconService.h"
#include "Service/Elements/IElementService.h"
#include "Service/LastInventedElements/LastInventedElementsService.h"
#include "Service/Settings/SettingsService.h"
#include "Service/UI/IToastService.h"
#include "Service/User/IUserService.h"

using namespace Platform;

void BindLastInventedElements(DiContainer& container) {
    container.Bind<LastInventedElementsService>()
        .FromFactory([](DiContainer& c) {
            // All seven dependencies are required. C++ does not fix the order in which these
            // arguments are evaluated, so none of them may rely on another having been resolved
            // first.
            return std::make_shared<LastInventedElementsService>(
                c.Resolve<IToastService>(), c.Resolve<AuthorizeHttpService>(), c.Resolve<IUserService>(),
                c.Resolve<IElementIconService>(), c.Resolve<IApplicationService>(),
                c.Resolve<SettingsService>(), c.Resolve<IElementService>());
        })
        .AsSingle();
    StartSteps::Of(container).Add(MainScreenStart::InventionsFeed, InitOf<LastInventedElementsService>());
}
