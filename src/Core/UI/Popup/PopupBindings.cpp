/*
 * Registers the hub, the offline popup's factory and two service interfaces. Both interfaces lead
 * to the bound PopupHub, so callers work on its stack of popups.
 */
#include "Core/UI/Popup/PopupBindings.h"

#include "Core/UI/Popup/BindPopup.h"
#include "Core/UI/Popup/CurrentPopupCloser.h"
#include "Core/UI/Popup/OfflinePopup.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/Di/SignalBus.h"

using namespace Platform;

void BindPopups(DiContainer& container, Scene& scene) {
    BindPopup<OfflinePopup>(container);
    // NonLazy asks for the hub up front, not at the first popup request.
    container.Bind<PopupHub>()
        .FromNewComponentOn(scene, "PopupHub",
                            [](DiContainer& c, SceneObject& object) -> PopupHub& {
                                return object.AddComponent<PopupHub>(c.Resolve<RootCanvas>().get(),
                                                                     c.Resolve<SignalBus>(), c);
                            })
        .NonLazy();
    container.Bind<IPopupOpener>().FromResolve<PopupHub>();
    container.Bind<ICurrentPopupCloser>()
        .FromFactory([](DiContainer& c) -> std::shared_ptr<ICurrentPopupCloser> {
            // The closer turns this raw pointer into an ObjectRef, so it does not keep the hub
            // alive.
            return std::make_shared<CurrentPopupCloser>(c.Resolve<PopupHub>().get());
        })
        .AsSingle();
}
