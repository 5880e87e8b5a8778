/*
 * Turns open and close requests into changes of two shared pieces of state, CurrentPopup and the
 * stack. Ordinary requests make a popup through a factory and pass OpenMade, which sets
 * CurrentPopup before OpenCurrentPopup pushes it; server-driven ones wait first and do the same
 * steps in OpenDynamicPopup. Input is worked out again after each push, since the new entry
 * changes which popup is on top. Both hold weak references, so code here tests a popup before
 * using it, and again after a wait.
 */
#include "Core/UI/Popup/PopupHub.h"

#include <cxxabi.h>

#include <algorithm>

#include "Core/UI/Collection/CollectionPopup.h"
#include "Core/UI/Collection/CollectionPopupParam.h"
#include "Core/UI/Collection/IElementItemPopupFactory.h"
#include "Core/UI/Collection/IReportElementPopupFactory.h"
#include "Core/UI/DailyBonus/DailyBonusPopup.h"
#include "Core/UI/DeleteUser/DeleteUserPopupView.h"
#include "Core/UI/ElementPack/IElementPackPopupFactory.h"
#include "Core/UI/History/HistoryPopup.h"
#include "Core/UI/Popup/OfflinePopup.h"
#include "Core/UI/PrivacyPolicy/PrivacyPolicyPopup.h"
#include "Core/UI/Registration/RegistrationPopup.h"
#include "Core/UI/RewardablePopup/RewardablePopupView.h"
#include "Core/UI/Settings/SettingsPopup.h"
#include "Core/UI/Shop/ShopPopup.h"
#include "Core/UI/Tips/ITipPopupFactory.h"
#include "Core/UI/UserProfile/PublicUserProfilePopupParams.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/Di/SignalBus.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Tasks.h"
#include "Platform/Tasks/Waits.h"
#include "Service/Events/PopupOpenedSignal.h"

using namespace Platform;

PopupHub::PopupHub(RootCanvas* rootCanvas, std::shared_ptr<SignalBus> signalBus, DiContainer& container)
    : _rootCanvas(rootCanvas), _container(container), _signalBus(std::move(signalBus)) {}

namespace {

void NotBuilt(const std::string& popup) {
    Log::Info("{} is not built yet: nothing opens", popup);
}

} // namespace

void PopupHub::OpenOfflinePopup() {
    Open<OfflinePopup>();
}

void PopupHub::OpenRegistrationPopup() {
    Open<RegistrationPopup>();
}

void PopupHub::OpenPrivacyPolicyPopup() {
    Open<PrivacyPolicyPopup>();
}

void PopupHub::OpenSettingsPopup() {
    Open<SettingsPopup>();
}

void PopupHub::OpenDeleteUserPopup() {
    Open<DeleteUserPopupView>();
}

void PopupHub::OpenRewardablePopup(const RewardablePopupParam& param) {
    Open<RewardablePopupView>(param);
}

void PopupHub::OpenElementPackPopup(const std::vector<std::shared_ptr<Element>>& elements) {
    OpenFrom<IElementPackPopupFactory>(elements);
}

void PopupHub::OpenHistoryPopup() {
    Open<HistoryPopup>();
}

// The category travels as a std::string inside the std::any, so the popup has to take it out as
// exactly that type.
void PopupHub::OpenShopPopup(const std::string& category) {
    Open<ShopPopup>(category);
}

void PopupHub::OpenDailyBonusPopup(const DailyBonusParam& param) {
    Open<DailyBonusPopup>(param);
}

void PopupHub::OpenAchievementsPopup(const std::string& tab) {
    NotBuilt("AchievementsPopup (" + tab + ")");
}

// Here the popup's Open receives an empty std::any; the overload below hands it a
// CollectionPopupParam.
void PopupHub::OpenCollectionPopup() {
    Open<CollectionPopup>();
}

void PopupHub::OpenCollectionPopup(const CollectionPopupParam& param) {
    Open<CollectionPopup>(param);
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

void PopupHub::OpenTipsPopup(const std::shared_ptr<Element>& element, bool showNextButton) {
    OpenFrom<ITipPopupFactory>(element, showNextButton);
}

// The name is taken by value and the factory held in a local because both must last across the
// await. The check for a second popup of the kind runs in OpenMade, after the wait, so one opened
// meanwhile counts too.
Task<> PopupHub::OpenTipsPopup(std::string element, bool showNextButton) {
    const auto factory = Factory<ITipPopupFactory>();
    BasePopup* popup = co_await factory->Create(PopupParent(), std::move(element), showNextButton);
    OpenMade(popup, {});
}

void PopupHub::OpenElementItemPopup(const std::shared_ptr<Element>& element) {
    OpenFrom<IElementItemPopupFactory>(element);
}

void PopupHub::OpenReportElementPopup(const std::shared_ptr<Element>& element) {
    OpenFrom<IReportElementPopupFactory>(element);
}

void PopupHub::OpenPublicUserProfilePopup(const PublicUserProfilePopupParams& params) {
    Log::Info("PublicUserProfilePopup is not built yet: the profile of '{}' does not open",
              params.UserData ? params.UserData->Name : std::string());
}

// Compares the dynamic type, so a popup of a derived class does not count as its base. Entries
// whose popup is gone or closing are passed over, which lets a new one of the kind open while the
// old one fades.
bool PopupHub::IsOpen(std::type_index popupType) const {
    return std::any_of(_popups.begin(), _popups.end(), [popupType](const ObjectRef<BasePopup>& entry) {
        const BasePopup* popup = entry.Get();
        return popup && !popup->IsClosed() && std::type_index(typeid(*popup)) == popupType;
    });
}

void PopupHub::Refuse(std::type_index popupType) const {
    Log::Info("A {} is already open: the second one does not open", DiError::TypeName(popupType));
}

// OpenFrom knows only the factory type, so the popup's class can first be checked here, on the
// finished object. The check must come before CurrentPopup is set: a refused popup would otherwise
// replace the one that shows.
void PopupHub::OpenMade(BasePopup* popup, std::any param) {
    if (!popup) throw std::runtime_error("PopupHub: the factory made no popup");
    if (IsOpen(typeid(*popup))) {
        Refuse(typeid(*popup));
        popup->Object().Destroy();
        return;
    }
    CurrentPopup = popup;
    OpenCurrentPopup(std::move(param));
}

// Walks from the back of the stack, and the first live popup that is not closing gets true, the
// rest false. With A, B and a closing C on the stack, C is skipped, B takes input and A does not.
void PopupHub::UpdateInput() {
    bool top = true;
    for (auto entry = _popups.rbegin(); entry != _popups.rend(); ++entry) {
        BasePopup* popup = entry->Get();
        if (!popup || popup->IsClosed()) continue;
        popup->SetTakesInput(top);
        top = false;
    }
}

// Wraps the plain callback as a task so that CloseThen can run it; an empty callback just closes
// the popup.
void PopupHub::CloseThenOpen(BasePopup& popup, std::function<void()> open) {
    CloseThen(
        popup,
        [open = std::move(open)]() -> Task<> {
            if (open) open();
            return CompletedTask();
        },
        "close a popup and open the next");
}

void PopupHub::CloseThen(BasePopup& popup, std::function<Task<>()> next, std::string name) {
    if (popup.IsClosed()) return;
    // The task gets an ObjectRef, not the reference, because the popup may be destroyed before or
    // during the run.
    Tasks().Start(CloseThenRun(ObjectRef<BasePopup>(&popup), std::move(next)), std::move(name));
}

Task<> PopupHub::CloseThenRun(ObjectRef<BasePopup> popup, std::function<Task<>()> next) {
    // A popup that is no longer current is closed directly, since CloseCurrentPopup would take
    // whatever is on top instead. If it is already gone, nothing is closed and `next` still runs.
    if (popup && CurrentPopup == popup) {
        co_await CloseCurrentPopup();
    } else if (popup) {
        co_await popup->Close();
    }
    if (next) co_await next();
}

RectTransform* PopupHub::PopupParent() const {
    RectTransform* parent = _rootCanvas ? _rootCanvas->PopupParent() : nullptr;
    if (!parent) throw std::runtime_error("PopupHub: the root canvas has no popup parent");
    return parent;
}

std::string PopupHub::TypeName(const BasePopup& popup) {
    const char* mangled = typeid(popup).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; if it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // The class's own name, without the namespaces around it.
    const auto scope = name.rfind("::");
    // For "ui::ShopPopup" the last "::" is at 2, so the name starts at 4: "ShopPopup".
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

void PopupHub::FirePopupOpened(std::string name) {
    if (!_signalBus) throw std::runtime_error("PopupHub: no signal bus");
    const PopupOpenedSignal signal(std::move(name));
    _signalBus->Fire(signal);
}

// CurrentPopup must be set beforehand. The push comes before UpdateInput so that the new popup
// counts as the top one, and the object is activated before its Open starts.
void PopupHub::OpenCurrentPopup(std::any param) {
    BasePopup* popup = CurrentPopup.Get();
    if (!popup) throw std::runtime_error("PopupHub: there is no current popup to open");
    _popups.push_back(CurrentPopup);
    UpdateInput();
    popup->Object().SetActive(true);
    // The popup fades in on its own; a failure there is reported as an unobserved task error.
    popup->Open(std::move(param)).Forget();
    FirePopupOpened(TypeName(*popup));
}

Task<> PopupHub::OpenServerDrivenPopup(DynamicPopupMaker make, std::any param, std::string id, int delay) {
    // Dividing by 1000.0 keeps fractions of a second: 1500 becomes 1.5, where integer division
    // would give 1.
    co_await Delay(delay / 1000.0, Tasks().Token());
    // Named: GCC 12 destroys a temporary of a co_await twice when the await throws.
    auto noPopup = WaitUntil([this] { return !CurrentPopup; }, Tasks().Token());
    co_await noPopup;
    BasePopup* popup = co_await make(PopupParent());
    if (!popup) co_return;
    co_await OpenDynamicPopup(popup, std::move(param), std::move(id));
}

// The raw pointer becomes an ObjectRef before the first wait, because the popup can be destroyed
// while this call queues for the lock; that case is tested once the lock is held.
Task<> PopupHub::OpenDynamicPopup(BasePopup* popup_, std::any param, std::string id) {
    ObjectRef<BasePopup> popup(popup_);
    co_await _semaphoreSlim.WaitAsync();
    // A co_await is not allowed inside a catch handler, so the exception is kept here and rethrown
    // after the lock is released.
    std::exception_ptr failure;
    try {
        if (!popup) throw std::runtime_error("PopupHub: the server-driven popup " + id + " is gone");
        CurrentPopup = popup;
        _popups.push_back(popup);
        UpdateInput();
        FirePopupOpened(id);
        co_await popup->Open(std::move(param));
    } catch (...) {
        failure = std::current_exception();
    }
    co_await Checkpoint(); // the hub may be gone, and its lock with it
    _semaphoreSlim.Release();
    if (failure) std::rethrow_exception(failure);
}

// Entries whose popup is already destroyed read as null and do not match, so they stay on the
// stack.
void PopupHub::Remove(const BasePopup& popup) {
    std::erase_if(_popups, [&popup](const ObjectRef<BasePopup>& entry) { return entry.Get() == &popup; });
}

IPopup* PopupHub::OpenedPopup() const {
    return CurrentPopup.Get();
}

Task<> PopupHub::CloseCurrentPopup() {
    if (_popups.empty()) {
        CurrentPopup = nullptr;
        co_return;
    }
    // The entry leaves the stack before the close is awaited, so a second call during the close
    // takes the next one. With A and B stacked, the first call closes B and the second A. An entry
    // whose popup is gone is dropped with nothing to close.
    CurrentPopup = _popups.back();
    _popups.pop_back();
    if (BasePopup* popup = CurrentPopup.Get()) co_await popup->Close();
}
