#include "Core/UI/Popup/PopupBindings.h"

#include "Core/UI/Collection/CollectionPopup.h"
#include "Core/UI/Collection/IElementItemPopupFactory.h"
#include "Core/UI/Collection/IReportElementPopupFactory.h"
#include "Core/UI/DeleteUser/DeleteUserPopupView.h"
#include "Core/UI/ElementPack/IElementPackPopupFactory.h"
#include "Core/UI/History/HistoryPopup.h"
#include "Core/UI/Popup/BasePopupFactory.h"
#include "Core/UI/Popup/OfflinePopup.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/PrivacyPolicy/PrivacyPolicyPopup.h"
#include "Core/UI/Registration/RegistrationPopup.h"
#include "Core/UI/RewardablePopup/RewardablePopupView.h"
#include "Core/UI/Settings/SettingsPopup.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/Di/SignalBus.h"

using namespace Platform;

void BindPopups(DiContainer& container, Scene& scene) {
    container.Bind<BasePopupFactory<OfflinePopup>>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<BasePopupFactory<OfflinePopup>>(c, OfflinePopup::MakeTemplate());
        })
        .AsSingle();
    container.Bind<PopupHub>()
        .FromNewComponentOn(scene, "PopupHub",
                            [](DiContainer& c, SceneObject& object) -> PopupHub& {
                                return object.AddComponent<PopupHub>(
                                    c.Resolve<RootCanvas>().get(), c.Resolve<SignalBus>(),
                                    c.Resolve<BasePopupFactory<OfflinePopup>>(),
                                    c.TryResolve<BasePopupFactory<RegistrationPopup>>(),
                                    c.TryResolve<BasePopupFactory<PrivacyPolicyPopup>>(),
                                    c.TryResolve<BasePopupFactory<SettingsPopup>>(),
                                    c.TryResolve<BasePopupFactory<DeleteUserPopupView>>(),
                                    c.TryResolve<IElementItemPopupFactory>(),
                                    c.TryResolve<IReportElementPopupFactory>(),
                                    c.TryResolve<BasePopupFactory<HistoryPopup>>(),
                                    c.TryResolve<BasePopupFactory<CollectionPopup>>(),
                                    c.TryResolve<IBasePopupFactory<RewardablePopupView>>(),
                                    c.TryResolve<IElementPackPopupFactory>());
                            })
        .NonLazy();
}
