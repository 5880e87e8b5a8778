#include "Core/UI/Popup/PopupHub.h"

#include <cxxabi.h>

#include "Core/UI/Collection/CollectionPopup.h"
#include "Core/UI/Collection/CollectionPopupParam.h"
#include "Core/UI/Collection/IElementItemPopupFactory.h"
#include "Core/UI/Collection/IReportElementPopupFactory.h"
#include "Core/UI/DeleteUser/DeleteUserPopupView.h"
#include "Core/UI/ElementPack/IElementPackPopupFactory.h"
#include "Core/UI/History/HistoryPopup.h"
#include "Core/UI/Popup/OfflinePopup.h"
#include "Core/UI/PrivacyPolicy/PrivacyPolicyPopup.h"
#include "Core/UI/Registration/RegistrationPopup.h"
#include "Core/UI/RewardablePopup/RewardablePopupView.h"
#include "Core/UI/Settings/SettingsPopup.h"
#include "Core/UI/UserProfile/PublicUserProfilePopupParams.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/Di/SignalBus.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Waits.h"
#include "Service/Events/PopupOpenedSignal.h"

using namespace Platform;

PopupHub::PopupHub(RootCanvas* rootCanvas, std::shared_ptr<SignalBus> signalBus,
                   std::shared_ptr<BasePopupFactory<OfflinePopup>> offlinePopupFactory,
                   std::shared_ptr<BasePopupFactory<RegistrationPopup>> registrationPopupFactory,
                   std::shared_ptr<BasePopupFactory<PrivacyPolicyPopup>> privacyPolicyPopupFactory,
                   std::shared_ptr<BasePopupFactory<SettingsPopup>> settingsPopupFactory,
                   std::shared_ptr<BasePopupFactory<DeleteUserPopupView>> deleteUserPopupViewFactory,
                   std::shared_ptr<IElementItemPopupFactory> elementItemPopupFactory,
                   std::shared_ptr<IReportElementPopupFactory> reportElementPopupFactory,
                   std::shared_ptr<BasePopupFactory<HistoryPopup>> historyPopupFactory,
                   std::shared_ptr<BasePopupFactory<CollectionPopup>> collectionPopupFactory,
                   std::shared_ptr<IBasePopupFactory<RewardablePopupView>> rewardablePopupFactory,
                   std::shared_ptr<IElementPackPopupFactory> elementPackPopupFactory)
    : _rootCanvas(rootCanvas), _offlinePopupFactory(std::move(offlinePopupFactory)),
      _registrationPopupFactory(std::move(registrationPopupFactory)),
      _privacyPolicyPopupFactory(std::move(privacyPolicyPopupFactory)),
      _settingsPopupFactory(std::move(settingsPopupFactory)),
      _deleteUserPopupViewFactory(std::move(deleteUserPopupViewFactory)),
      _elementItemPopupFactory(std::move(elementItemPopupFactory)),
      _reportElementPopupFactory(std::move(reportElementPopupFactory)),
      _historyPopupFactory(std::move(historyPopupFactory)),
      _collectionPopupFactory(std::move(collectionPopupFactory)),
      _rewardablePopupFactory(std::move(rewardablePopupFactory)),
      _elementPackPopupFactory(std::move(elementPackPopupFactory)), _signalBus(std::move(signalBus)) {}

void PopupHub::OpenOfflinePopup() {
    CreateAndOpenPopup(_offlinePopupFactory);
}

void PopupHub::OpenRegistrationPopup() {
    CreateAndOpenPopup(_registrationPopupFactory);
}

void PopupHub::OpenPrivacyPolicyPopup() {
    CreateAndOpenPopup(_privacyPolicyPopupFactory);
}

void PopupHub::OpenSettingsPopup() {
    CreateAndOpenPopup(_settingsPopupFactory);
}

void PopupHub::OpenDeleteUserPopup() {
    CreateAndOpenPopup(_deleteUserPopupViewFactory);
}

namespace {

void NotBuilt(const std::string& popup) {
    Log::Info("{} is not built yet: nothing opens", popup);
}

} // namespace

void PopupHub::OpenHistoryPopup() {
    CreateAndOpenPopup(_historyPopupFactory);
}

void PopupHub::OpenShopPopup(const std::string& category) {
    NotBuilt("ShopPopup (" + category + ")");
}

void PopupHub::OpenAchievementsPopup(const std::string& tab) {
    NotBuilt("AchievementsPopup (" + tab + ")");
}

void PopupHub::OpenCollectionPopup() {
    CreateAndOpenPopup(_collectionPopupFactory);
}

void PopupHub::OpenCollectionPopup(const CollectionPopupParam& param) {
    CreateAndOpenPopup(_collectionPopupFactory, param);
}

void PopupHub::OpenUserProfilePopup() {
    NotBuilt("UserProfilePopup");
}

void PopupHub::OpenBlueprintsPopup(const std::optional<std::string>&) {
    NotBuilt("BlueprintsPopup");
}

void PopupHub::OpenNotEnoughEnergyPopup() {
    NotBuilt("NotEnoughEnergyPopup");
}

void PopupHub::OpenAddSlotPopup() {
    NotBuilt("AddSlotPopup");
}

void PopupHub::OpenRewardablePopup(const RewardablePopupParam& param) {
    if (!_rewardablePopupFactory) throw std::runtime_error("PopupHub: no reward popup factory");
    CreateAndOpenPopup(*_rewardablePopupFactory, param);
}

void PopupHub::OpenElementPackPopup(const std::vector<std::shared_ptr<Element>>& elements) {
    if (!_elementPackPopupFactory) throw std::runtime_error("PopupHub: no element pack popup factory");
    CurrentPopup = _elementPackPopupFactory->Create(PopupParent(), elements);
    OpenCurrentPopup();
}

void PopupHub::OpenElementItemPopup(const std::shared_ptr<Element>& element) {
    if (!_elementItemPopupFactory) throw std::runtime_error("PopupHub: no element card factory");
    CurrentPopup = _elementItemPopupFactory->Create(PopupParent(), element);
    OpenCurrentPopup();
}

void PopupHub::OpenReportElementPopup(const std::shared_ptr<Element>& element) {
    if (!_reportElementPopupFactory) throw std::runtime_error("PopupHub: no rating popup factory");
    CurrentPopup = _reportElementPopupFactory->Create(PopupParent(), element);
    OpenCurrentPopup();
}

void PopupHub::OpenPublicUserProfilePopup(const PublicUserProfilePopupParams& params) {
    Log::Info("PublicUserProfilePopup is not built yet: the profile of '{}' does not open",
              params.UserData ? params.UserData->Name : std::string());
}

RectTransform* PopupHub::PopupParent() const {
    RectTransform* parent = _rootCanvas ? _rootCanvas->PopupParent() : nullptr;
    if (!parent) throw std::runtime_error("PopupHub: the root canvas has no popup parent");
    return parent;
}

std::string PopupHub::TypeName(const BasePopup& popup) {
    const char* mangled = typeid(popup).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // The class's own name, without the namespaces around it.
    const auto scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

void PopupHub::FirePopupOpened(std::string name) {
    if (!_signalBus) throw std::runtime_error("PopupHub: no signal bus");
    const PopupOpenedSignal signal(std::move(name));
    _signalBus->Fire(signal);
}

void PopupHub::OpenCurrentPopup(std::any param) {
    BasePopup* popup = CurrentPopup.Get();
    if (!popup) throw std::runtime_error("PopupHub: there is no current popup to open");
    _popups.push_back(CurrentPopup);
    popup->Object().SetActive(true);
    // The popup fades in on its own; a failure there is reported as an unobserved task error.
    popup->Open(std::move(param)).Forget();
    FirePopupOpened(TypeName(*popup));
}

Task<> PopupHub::OpenServerDrivenPopup(DynamicPopupMaker make, std::any param, std::string id, int delay) {
    co_await Delay(delay / 1000.0, Tasks().Token());
    // Named: GCC 12 destroys a temporary of a co_await twice when the await throws.
    auto noPopup = WaitUntil([this] { return !CurrentPopup; }, Tasks().Token());
    co_await noPopup;
    BasePopup* popup = co_await make(PopupParent());
    if (!popup) co_return;
    co_await OpenDynamicPopup(popup, std::move(param), std::move(id));
}

Task<> PopupHub::OpenDynamicPopup(BasePopup* popup_, std::any param, std::string id) {
    ObjectRef<BasePopup> popup(popup_);
    co_await _semaphoreSlim.WaitAsync();
    std::exception_ptr failure;
    try {
        if (!popup) throw std::runtime_error("PopupHub: the server-driven popup " + id + " is gone");
        CurrentPopup = popup;
        _popups.push_back(popup);
        FirePopupOpened(id);
        co_await popup->Open(std::move(param));
    } catch (...) {
        failure = std::current_exception();
    }
    co_await Checkpoint(); // the hub may be gone, and its lock with it
    _semaphoreSlim.Release();
    if (failure) std::rethrow_exception(failure);
}

void PopupHub::Remove(const BasePopup& popup) {
    std::erase_if(_popups, [&popup](const ObjectRef<BasePopup>& entry) { return entry.Get() == &popup; });
}

Task<> PopupHub::CloseCurrentPopup() {
    if (_popups.empty()) {
        CurrentPopup = nullptr;
        co_return;
    }
    CurrentPopup = _popups.back();
    _popups.pop_back();
    if (BasePopup* popup = CurrentPopup.Get()) co_await popup->Close();
}
