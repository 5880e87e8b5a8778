/*
 * Makes the start screen available through the container, with its view placed under the content
 * parent that RootCanvas gives.
 */
#include "Startup/StartGameInstaller.h"

#include "Core/Controllers/IRootController.h"
#include "Core/Views/RootCanvas.h"
#include "Modules/StartGame/StartGameController.h"
#include "Modules/StartGame/StartGameUIView.h"
#include "Service/App/StartSteps.h"

using namespace Platform;

void StartGameInstaller::InstallBindings(DiContainer& container) {
    container.Bind<StartGameUIView>()
        .FromTemplate(StartGameUIView::MakeTemplate(),
                      [](DiContainer& c) { return c.Resolve<RootCanvas>()->ContentParent(); })
        .AsSingle()
        .NonLazy();
    // The view is passed as a plain pointer, so the controller does not share its ownership.
    container.Bind<StartGameController>().FromFactory([](DiContainer& c) {
        return std::make_shared<StartGameController>(
            c.Resolve<StartGameUIView>().get(), c.Resolve<IRootController>(), c.TryResolve<StartSteps>());
    });
}
