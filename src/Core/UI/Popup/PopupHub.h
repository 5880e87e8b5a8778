#pragma once
// The one place through which popups are opened, and through which a popup's controls close the
// current one. Keeps the opened popups on a stack, exposes the most recently opened as CurrentPopup
// and announces every opening with PopupOpenedSignal.
//
// Ordinary popups open at once on top of whatever shows. Server-driven popups wait their delay,
// then until no popup is current, and run their opening step one at a time behind a one-slot lock.
// The hub owns no popup: a popup destroys itself when it closes, so a stack entry may read as none.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/UI/Popup/BasePopup.h"
#include "Core/UI/Popup/BasePopupFactory.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/AsyncLock.h"
#include "Platform/Tasks/Task.h"

namespace Platform {
class RectTransform;
class SignalBus;
} // namespace Platform

class DeleteUserPopupView;
class ElementPackPopup;
class IElementPackPopupFactory;
class RewardablePopupView;
struct RewardablePopupParam;
class HistoryPopup;
class CollectionPopup;
class CollectionPopupParam;
class Element;
class IElementItemPopupFactory;
class IReportElementPopupFactory;
class PublicUserProfilePopupParams;
class OfflinePopup;
class PrivacyPolicyPopup;
class RegistrationPopup;
class SettingsPopup;
class RootCanvas;

class PopupHub : public Platform::Component {
public:
    // Makes a server-driven popup under the given parent; none when there is nothing to show.
    using DynamicPopupMaker = std::function<Platform::Task<BasePopup*>(Platform::RectTransform* parent)>;

    // The popup most recently opened, or the entry most recently taken off the stack by
    // CloseCurrentPopup; none once that popup is destroyed. It never falls back to the popup below.
    Platform::ObjectRef<BasePopup> CurrentPopup;

    PopupHub(RootCanvas* rootCanvas, std::shared_ptr<Platform::SignalBus> signalBus,
             std::shared_ptr<BasePopupFactory<OfflinePopup>> offlinePopupFactory,
             std::shared_ptr<BasePopupFactory<RegistrationPopup>> registrationPopupFactory = nullptr,
             std::shared_ptr<BasePopupFactory<PrivacyPolicyPopup>> privacyPolicyPopupFactory = nullptr,
             std::shared_ptr<BasePopupFactory<SettingsPopup>> settingsPopupFactory = nullptr,
             std::shared_ptr<BasePopupFactory<DeleteUserPopupView>> deleteUserPopupViewFactory = nullptr,
             std::shared_ptr<IElementItemPopupFactory> elementItemPopupFactory = nullptr,
             std::shared_ptr<IReportElementPopupFactory> reportElementPopupFactory = nullptr,
             std::shared_ptr<BasePopupFactory<HistoryPopup>> historyPopupFactory = nullptr,
             std::shared_ptr<BasePopupFactory<CollectionPopup>> collectionPopupFactory = nullptr,
             std::shared_ptr<IBasePopupFactory<RewardablePopupView>> rewardablePopupFactory = nullptr,
             std::shared_ptr<IElementPackPopupFactory> elementPackPopupFactory = nullptr);

    void OpenOfflinePopup();
    void OpenRegistrationPopup();
    void OpenPrivacyPolicyPopup();
    void OpenDeleteUserPopup();

    // The popups of the main screen. Those whose popup is not built yet log that and open nothing.
    void OpenHistoryPopup();
    void OpenShopPopup(const std::string& category);
    void OpenAchievementsPopup(const std::string& tab);
    void OpenCollectionPopup();
    void OpenCollectionPopup(const CollectionPopupParam& param);
    void OpenSettingsPopup();
    void OpenUserProfilePopup();
    void OpenBlueprintsPopup(const std::optional<std::string>& elementName = std::nullopt);
    void OpenNotEnoughEnergyPopup();
    void OpenAddSlotPopup();
    // The reward popup of one reward; the reveal of received elements.
    void OpenRewardablePopup(const RewardablePopupParam& param);
    void OpenElementPackPopup(const std::vector<std::shared_ptr<Element>>& elements);
    // The details card of the element; the rating popup of the element, on top of what shows.
    void OpenElementItemPopup(const std::shared_ptr<Element>& element);
    void OpenReportElementPopup(const std::shared_ptr<Element>& element);
    // Another player's profile: not built yet, so it logs and opens nothing.
    void OpenPublicUserProfilePopup(const PublicUserProfilePopupParams& params);

    // Makes a popup with a shared factory under the popup parent, makes it current and opens it.
    // Failures of the factory propagate; the popup's own opening is not awaited.
    template <class TPopup> void CreateAndOpenPopup(IBasePopupFactory<TPopup>& factory, std::any param = {}) {
        CurrentPopup = factory.Create(PopupParent());
        OpenCurrentPopup(std::move(param));
    }
    template <class TPopup>
    void CreateAndOpenPopup(const std::shared_ptr<BasePopupFactory<TPopup>>& factory, std::any param = {}) {
        if (!factory) throw std::invalid_argument("CreateAndOpenPopup: no factory");
        CreateAndOpenPopup(*factory, std::move(param));
    }
    // Pushes CurrentPopup, activates it, starts its Open without awaiting it and fires
    // PopupOpenedSignal with the popup's class name.
    void OpenCurrentPopup(std::any param = {});

    // The server-driven path: waits `delay` milliseconds of frame time, then until no popup is
    // current (tested once per frame), makes the popup and opens it through OpenDynamicPopup. Ends
    // quietly when the maker gives none.
    Platform::Task<> OpenServerDrivenPopup(DynamicPopupMaker make, std::any param, std::string id, int delay);
    // Behind the one-slot lock: makes the popup current, pushes it, fires PopupOpenedSignal with
    // `id` and awaits its Open. A failure releases the lock and ends the task; the popup stays pushed.
    Platform::Task<> OpenDynamicPopup(BasePopup* popup, std::any param, std::string id);

    // Takes one entry off the stack into CurrentPopup and closes that popup when it still exists;
    // with an empty stack CurrentPopup becomes none.
    Platform::Task<> CloseCurrentPopup();

    std::size_t StackCount() const { return _popups.size(); }
    // Takes the popup off the stack wherever it stands (a popup that fails while opening).
    void Remove(const BasePopup& popup);

    // The class name of a popup as PopupOpenedSignal carries it ("OfflinePopup").
    static std::string TypeName(const BasePopup& popup);

private:
    Platform::RectTransform* PopupParent() const;
    void FirePopupOpened(std::string name);

    Platform::ObjectRef<RootCanvas> _rootCanvas;
    std::shared_ptr<BasePopupFactory<OfflinePopup>> _offlinePopupFactory;
    std::shared_ptr<BasePopupFactory<RegistrationPopup>> _registrationPopupFactory;
    std::shared_ptr<BasePopupFactory<PrivacyPolicyPopup>> _privacyPolicyPopupFactory;
    std::shared_ptr<BasePopupFactory<SettingsPopup>> _settingsPopupFactory;
    std::shared_ptr<BasePopupFactory<DeleteUserPopupView>> _deleteUserPopupViewFactory;
    std::shared_ptr<IElementItemPopupFactory> _elementItemPopupFactory;
    std::shared_ptr<IReportElementPopupFactory> _reportElementPopupFactory;
    std::shared_ptr<BasePopupFactory<HistoryPopup>> _historyPopupFactory;
    std::shared_ptr<BasePopupFactory<CollectionPopup>> _collectionPopupFactory;
    std::shared_ptr<IBasePopupFactory<RewardablePopupView>> _rewardablePopupFactory;
    std::shared_ptr<IElementPackPopupFactory> _elementPackPopupFactory;
    std::shared_ptr<Platform::SignalBus> _signalBus;
    std::vector<Platform::ObjectRef<BasePopup>> _popups; // the top is the back
    Platform::AsyncLock _semaphoreSlim;
};
