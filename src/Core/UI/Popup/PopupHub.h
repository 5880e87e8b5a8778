#pragma once
// The one place through which popups are opened, and through which a popup's controls close the
// current one. Keeps the opened popups on a stack, exposes the most recently opened as CurrentPopup
// and announces every opening with PopupOpenedSignal.
//
// Ordinary popups open at once on top of whatever shows. Server-driven popups wait their delay,
// then until no popup is current, and run their opening step one at a time behind a one-slot lock.
// The hub owns no popup: a popup destroys itself when it closes, so a stack entry may read as none.
//
// Each named open operation is one line over Open<TPopup>(param), which finds the popup's factory,
// IBasePopupFactory<TPopup> (bound with BindPopup beside the popup), when it is called; popups with a
// factory of their own open through OpenFrom<TFactory>(arguments...).
//
// Input rules: only the top popup (the newest one that is not closing) takes input; a popup takes no
// taps once its close has begun; an ordinary popup does not open while one of its kind is open or
// opening (the second request is logged and dropped).
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "Core/UI/Popup/BasePopup.h"
#include "Core/UI/Popup/BasePopupFactory.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Di/DiError.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/AsyncLock.h"
#include "Platform/Tasks/Task.h"
#include "Service/UI/IPopupOpener.h"

namespace Platform {
class RectTransform;
class SignalBus;
} // namespace Platform

class CollectionPopupParam;
struct DailyBonusParam;
struct RewardablePopupParam;
class Element;
class PublicUserProfilePopupParams;
class RootCanvas;

class PopupHub : public Platform::Component, public IPopupOpener {
public:
    // Makes a server-driven popup under the given parent; none when there is nothing to show.
    using DynamicPopupMaker = std::function<Platform::Task<BasePopup*>(Platform::RectTransform* parent)>;

    // The popup most recently opened, or the entry most recently taken off the stack by
    // CloseCurrentPopup; none once that popup is destroyed. It never falls back to the popup below.
    Platform::ObjectRef<BasePopup> CurrentPopup;

    // The popup factories are looked up in `container` when a popup opens; it outlives the hub.
    PopupHub(RootCanvas* rootCanvas, std::shared_ptr<Platform::SignalBus> signalBus,
             Platform::DiContainer& container);

    void OpenOfflinePopup();
    void OpenRegistrationPopup() override;
    void OpenPrivacyPolicyPopup() override;
    void OpenDeleteUserPopup();
    // The reward popup of a claim; the element pack popup of the elements won.
    void OpenRewardablePopup(const RewardablePopupParam& param);
    void OpenElementPackPopup(const std::vector<std::shared_ptr<Element>>& elements);

    // The popups of the main screen. Those whose popup is not built yet log that and open nothing.
    void OpenHistoryPopup();
    void OpenShopPopup(const std::string& category);
    void OpenDailyBonusPopup(const DailyBonusParam& param);
    void OpenAchievementsPopup(const std::string& tab);
    void OpenCollectionPopup();
    void OpenCollectionPopup(const CollectionPopupParam& param);
    void OpenSettingsPopup();
    void OpenUserProfilePopup();
    void OpenBlueprintsPopup(const std::optional<std::string>& elementName = std::nullopt);
    void OpenNotEnoughEnergyPopup() override;
    void OpenAddSlotPopup();
    // The hint tree of the element; by name, once the element's picture is loaded.
    void OpenTipsPopup(const std::shared_ptr<Element>& element, bool showNextButton);
    Platform::Task<> OpenTipsPopup(std::string element, bool showNextButton);
    // The details card of the element; the rating popup of the element, on top of what shows.
    void OpenElementItemPopup(const std::shared_ptr<Element>& element);
    void OpenReportElementPopup(const std::shared_ptr<Element>& element);
    // Another player's profile: not built yet, so it logs and opens nothing.
    void OpenPublicUserProfilePopup(const PublicUserProfilePopupParams& params);

    // Opens a popup through its shared factory, IBasePopupFactory<TPopup>, found in the container now;
    // `param` goes to the popup's Open. Throws when no factory is bound. Does nothing (and logs) while
    // a popup of that kind is open or opening.
    template <class TPopup> void Open(std::any param = {}) {
        if (IsOpen(typeid(TPopup))) return Refuse(typeid(TPopup));
        CreateAndOpenPopup(Factory<IBasePopupFactory<TPopup>>(), std::move(param));
    }
    // Opens a popup through a factory of its own (TFactory, found in the container now), which is
    // given the arguments; the popup's Open gets no parameter. The same rules as Open.
    template <class TFactory, class... Args> void OpenFrom(const Args&... args) {
        OpenMade(Factory<TFactory>()->Create(PopupParent(), args...), {});
    }

    // Makes a popup with a shared factory under the popup parent, makes it current and opens it.
    // Failures of the factory propagate; the popup's own opening is not awaited.
    template <class TPopup> void CreateAndOpenPopup(IBasePopupFactory<TPopup>& factory, std::any param = {}) {
        OpenMade(factory.Create(PopupParent()), std::move(param));
    }
    template <class TPopup>
    void CreateAndOpenPopup(const std::shared_ptr<IBasePopupFactory<TPopup>>& factory, std::any param = {}) {
        if (!factory) throw std::invalid_argument("CreateAndOpenPopup: no factory");
        CreateAndOpenPopup(*factory, std::move(param));
    }
    // Pushes CurrentPopup, activates it, starts its Open without awaiting it and fires
    // PopupOpenedSignal with the popup's class name.
    void OpenCurrentPopup(std::any param = {});

    // Closes `popup` (through CloseCurrentPopup when it is current, so its stack entry goes with it)
    // and, once it is gone, opens the next one through `open`. Runs on the hub's own tasks, so it
    // outlives the popup; nothing happens when the popup is already closing.
    void CloseThenOpen(BasePopup& popup, std::function<void()> open);
    // The same with work of its own after the close (a request that starts once its popup is gone);
    // its failure is logged under `name`.
    void CloseThen(BasePopup& popup, std::function<Platform::Task<>()> next, std::string name);

    // The server-driven path: waits `delay` milliseconds of frame time, then until no popup is
    // current (tested once per frame), makes the popup and opens it through OpenDynamicPopup. Ends
    // quietly when the maker gives none.
    Platform::Task<> OpenServerDrivenPopup(DynamicPopupMaker make, std::any param, std::string id, int delay);
    // Behind the one-slot lock: makes the popup current, pushes it, fires PopupOpenedSignal with
    // `id` and awaits its Open. A failure releases the lock and ends the task; the popup stays pushed.
    Platform::Task<> OpenDynamicPopup(BasePopup* popup, std::any param, std::string id);

    // Takes one entry off the stack into CurrentPopup and closes that popup when it still exists;
    // with an empty stack CurrentPopup becomes none.
    Platform::Task<> CloseCurrentPopup() override;
    IPopup* OpenedPopup() const override;

    std::size_t StackCount() const { return _popups.size(); }
    // Takes the popup off the stack wherever it stands (a popup that fails while opening).
    void Remove(const BasePopup& popup);
    // Whether a popup of exactly this class is on the stack and not closing.
    bool IsOpen(std::type_index popupType) const;
    // Lets the top popup (the newest on the stack that is not closing) take input and no other;
    // popups call it when their close begins or they are destroyed.
    void UpdateInput();

    // The class name of a popup as PopupOpenedSignal carries it ("OfflinePopup").
    static std::string TypeName(const BasePopup& popup);

private:
    template <class TFactory> std::shared_ptr<TFactory> Factory() {
        std::shared_ptr<TFactory> factory = _container.TryResolve<TFactory>();
        if (!factory)
            throw std::runtime_error("PopupHub: " + Platform::DiError::Describe(typeid(TFactory), "") +
                                     " is not bound");
        return factory;
    }
    // Opens a popup just made, unless one of its kind is open: then it is destroyed unopened.
    void OpenMade(BasePopup* popup, std::any param);
    void Refuse(std::type_index popupType) const;
    Platform::Task<> CloseThenRun(Platform::ObjectRef<BasePopup> popup,
                                  std::function<Platform::Task<>()> next);
    Platform::RectTransform* PopupParent() const;
    void FirePopupOpened(std::string name);

    Platform::ObjectRef<RootCanvas> _rootCanvas;
    Platform::DiContainer& _container;
    std::shared_ptr<Platform::SignalBus> _signalBus;
    std::vector<Platform::ObjectRef<BasePopup>> _popups; // the top is the back
    Platform::AsyncLock _semaphoreSlim;
};
