/*
 * Wires the element catalogue, its caches, lists, icon store and factory into the container and
 * registers the loading step that starts the catalogue. The factories run when an object is built,
 * not while BindElements runs, so the order of the bindings here does not have to follow their
 * dependencies. Several of those, such as the backend, the configuration and the preferences, are
 * not bound here and have to be in the container by the time a factory runs.
 */
#include "Service/Elements/ElementsBindings.h"

#include "Platform/Di/Lazy.h"
#include "Platform/Storage/DataFolder.h"
#include "Service/App/StartSteps.h"
#include "Service/Backend/ElementsBackendService.h"
#include "Service/Config/CommonConfigService.h"
#include "Service/ElementData/ElementDataService.h"
#include "Service/Elements/ElementFactory.h"
#include "Service/Elements/ElementIconService.h"
#include "Service/Elements/ElementInMemoryCache.h"
#include "Service/Elements/ElementPlayerPrefsCache.h"
#include "Service/Elements/ElementService.h"
#include "Service/Elements/ElementTally.h"
#include "Service/Elements/LastUsingElementsService.h"
#include "Service/Icons/PictureStoreServices.h"
#include "Service/User/IUserService.h"

using namespace Platform;

void BindElements(DiContainer& container) {
    container.Bind<ElementInMemoryCache>().FromNew().AsSingle().NonLazy();
    container.Bind<ElementPlayerPrefsCache>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<ElementPlayerPrefsCache>(c.Resolve<PlayerPrefs>());
        })
        .AsSingle()
        .NonLazy();
    container.Bind<ElementService>()
        .FromFactory([](DiContainer& c) {
            // Lazy puts off the lookup: the factory asks for no user service, and the function
            // handed to the catalogue fetches it when called.
            auto userService = std::make_shared<Lazy<IUserService>>(c);
            auto prefs = c.Resolve<PlayerPrefs>();
            const auto dataFolder = c.Resolve<DataFolder>()->Path();
            return std::make_shared<ElementService>(
                c.Resolve<ElementsBackendService>(), c.Resolve<ElementPlayerPrefsCache>(),
                c.Resolve<CommonConfigService>(), c.Resolve<ElementFactory>(),
                [userService] { return userService->Value(); },
                [prefs, dataFolder](const std::string& userId, std::vector<std::string> categories) {
                    // The user id and the category list are known only when the catalogue calls
                    // this maker, long after the factory has returned. The preferences and the
                    // folder path are therefore captured by value rather than by reference to the
                    // factory's locals.
                    return std::make_unique<ElementData::ElementDataService>(prefs, dataFolder, userId, true,
                                                                             std::move(categories));
                });
        })
        .AsSingle();
    // Forwards to the class binding, so users of the interface and of the class share one
    // catalogue. A second factory here would give a catalogue that Init never filled.
    container.Bind<IElementService>().FromResolve<ElementService>();
    container.Bind<ElementTally>()
        .FromFactory(
            [](DiContainer& c) { return std::make_shared<ElementTally>(c.Resolve<IElementService>()); })
        .AsSingle();
    // Two sources are bound under the same type, the whole catalogue and the last-used list, so
    // the id tells them apart and a consumer has to name the one it wants.
    container.Bind<ElementDataSource>("ElementService").FromResolve<ElementService>();
    container.Bind<LastUsingElementsService>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<LastUsingElementsService>(c.Resolve<ElementPlayerPrefsCache>(),
                                                              c.Resolve<IElementService>());
        })
        .AsSingle();
    container.Bind<ILastUsingElementsService>().FromResolve<LastUsingElementsService>();
    container.Bind<ElementDataSource>("LastUsingService").FromResolve<LastUsingElementsService>();
    container.BindInterfacesAndSelfTo<ElementIconService, IElementIconService>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<ElementIconService>(
                c.Resolve<CommonConfigService>(), c.Resolve<DataFolder>()->Path(), PictureStoreServices(c));
        })
        .AsSingle()
        .NonLazy();
    container.Bind<ElementFactory>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<ElementFactory>(
                c.Resolve<IElementIconService>(), c.Resolve<ElementsBackendService>(),
                c.Resolve<CommonConfigService>(), c.Resolve<PlayerPrefs>());
        })
        .AsSingle()
        .NonLazy();
    // The catalogue's own texts replace the step's while it loads.
    StartSteps::Of(container).Add(ServiceStart::Elements,
                                  [](DiContainer& c, const StartSteps::Report& report) {
                                      // Resolved when the step runs, and the returned task lets
                                      // the step wait for the load to end.
                                      return c.Resolve<ElementService>()->Init(report);
                                  });
}
