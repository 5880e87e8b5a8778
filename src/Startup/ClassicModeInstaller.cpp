/*
 * Tells the container how to build the main screen: its root view, the parts of that view that
 * others ask for by type, and its controller. One ClassicModeUIView stands behind most of these
 * bindings, so resolving a part first builds the whole view if it does not exist yet. The tutorial
 * bindings go through Lazy, which puts that step off until the value is used.
 */
#include "Startup/ClassicModeInstaller.h"

#include "Core/UI/FixedElements/FixedElementsView.h"
#include "Core/UI/FixedElements/FixedGroupListView.h"
#include "Core/UI/FixedElements/FixedGroupView.h"
#include "Core/UI/FlexElements/FlexElementPanelView.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/PreparingDesk/PreparingDeskView.h"
#include "Core/UI/Tutorial/TutorialScreen.h"
#include "Core/UI/Tutorial/TutorialView.h"
#include "Core/Views/RootCanvas.h"
#include "Modules/ClassicMode/ClassicModeController.h"
#include "Modules/ClassicMode/ClassicModeUIView.h"
#include "Platform/Di/Lazy.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/UI/Button.h"
#include "Service/Config/RemoteConfigService.h"
#include "Service/LastInventedElements/LastInventedElementsService.h"
#include "Service/Rewards/RewardService.h"
#include "Service/User/IUserService.h"

using namespace Platform;

void ClassicModeInstaller::InstallBindings(DiContainer& container) {
    // The template is made now, at installation, while the parent on the canvas is looked up only
    // when the function is called.
    container.Bind<ClassicModeUIView>()
        .FromTemplate(ClassicModeUIView::MakeTemplate(),
                      [](DiContainer& c) { return c.Resolve<RootCanvas>()->ContentParent(); })
        .AsSingle();
    // The machine and the recently-used panel are parts of the main view, handed out as services.
    container.Bind<PreparingDeskView>()
        .FromFactory([](DiContainer& c) {
            // The view owns its parts, so the pointer handed out must not delete them, and it is
            // good only as long as the view lives.
            return Detail::NonOwning(c.Resolve<ClassicModeUIView>()->preparingDeskView.Get());
        })
        .AsSingle();
    container.Bind<FlexElementPanelView>()
        .FromFactory([](DiContainer& c) {
            return Detail::NonOwning(c.Resolve<ClassicModeUIView>()->flexElementPanelView.Get());
        })
        .AsSingle();
    container.Bind<TutorialScreen>()
        .FromFactory([](DiContainer& c) {
            // Resolving the TutorialScreen does not build the main view; the first call of either
            // function does. Both give null when there is no view.
            auto view = std::make_shared<Lazy<ClassicModeUIView>>(c);
            return std::make_shared<TutorialScreen>(
                TutorialScreen{[view]() -> RectTransform* {
                                   ClassicModeUIView* main = view->Value().get();
                                   return main ? &main->Transform() : nullptr;
                               },
                               [view]() -> Button* {
                                   ClassicModeUIView* main = view->Value().get();
                                   return main ? main->collectionButton.Get() : nullptr;
                               }});
        })
        .AsSingle();
    container.Bind<FixedElementsView>()
        .FromFactory([](DiContainer& c) {
            return Detail::NonOwning(c.Resolve<ClassicModeUIView>()->fixedElementsView.Get());
        })
        .AsSingle();
    container.Bind<FixedGroupListView>()
        .FromFactory([](DiContainer& c) {
            return Detail::NonOwning(c.Resolve<ClassicModeUIView>()->fixedGroupListView.Get());
        })
        .AsSingle();
    // Single, so the group template is made once, when the factory is first asked for.
    container.Bind<FixedGroupView::Factory>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<FixedGroupView::Factory>(c, FixedGroupView::MakeTemplate());
        })
        .AsSingle();
    // Without AsSingle each resolve makes a new controller, while the main view it gets is the
    // shared one. The services asked for with TryResolve are optional; those asked for with
    // Resolve are required.
    container.Bind<ClassicModeController>().FromFactory([](DiContainer& c) {
        return std::make_shared<ClassicModeController>(
            c.Resolve<PopupHub>().get(), c.Resolve<ClassicModeUIView>().get(), c.TryResolve<IUserService>(),
            c.Resolve<PlayerPrefs>(), c.Resolve<RemoteConfigService>(), c.Resolve<Firebase::Analytics>(),
            c.TryResolve<LastInventedElementsService>(), std::make_shared<Lazy<TutorialView>>(c),
            c.TryResolve<RewardService>());
    });
}
