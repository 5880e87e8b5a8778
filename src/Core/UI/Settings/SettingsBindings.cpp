/*
 * Registers what the settings popups resolve: ready instances for the quit request, the clipboard
 * and the panel layout, a factory for the account deletion, and then the two popups. The deletion
 * alone among the services is left to a factory, because its collaborators come out of the
 * container when that factory runs.
 */
#include "Core/UI/Settings/SettingsBindings.h"

#include "Core/UI/DeleteUser/DeleteUserPopupView.h"
#include "Core/UI/Popup/BindPopup.h"
#include "Core/UI/Settings/ElementPanelsLayout.h"
#include "Core/UI/Settings/SettingsPopup.h"
#include "Platform/Clipboard/Clipboard.h"
#include "Platform/Di/Lazy.h"
#include "Platform/Firebase/Authentication.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/App/QuitApplication.h"
#include "Service/Elements/IElementService.h"
#include "Service/User/AccountDeletion.h"

using namespace Platform;

void BindSettings(DiContainer& container, std::function<void()> quit) {
    container.Bind<QuitApplication>().FromInstance(
        std::make_shared<QuitApplication>(QuitApplication{std::move(quit)}));
    container.Bind<Clipboard>().FromInstance(std::make_shared<Clipboard>());
    container.Bind<AccountDeletion>()
        .FromFactory([](DiContainer& c) {
            // Held through a Lazy that the callback shares, so making the deletion does not itself
            // ask for the element service; the callback reaches it when the cache is to be
            // cleared.
            auto elements = std::make_shared<Lazy<IElementService>>(c);
            return std::make_shared<AccountDeletion>(
                c.Resolve<Firebase::Authentication>(), c.Resolve<Firebase::Crashlytics>(),
                c.Resolve<PlayerPrefs>(), [elements] { (*elements)->ClearElementCache(); });
        })
        .AsSingle();
    // Without the main screen's panels a changed layout takes effect when they are next set up.
    container.Bind<ElementPanelsLayout>().FromInstance(std::make_shared<ElementPanelsLayout>());
    BindPopup<SettingsPopup>(container);
    BindPopup<DeleteUserPopupView>(container);
}
