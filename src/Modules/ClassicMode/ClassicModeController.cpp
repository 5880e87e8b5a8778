#include "Modules/ClassicMode/ClassicModeController.h"

#include "Core/UI/Collection/CollectionPopupParam.h"
#include "Core/UI/FixedElements/FixedElementsView.h"
#include "Core/UI/FlexElements/FlexElementPanelView.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/Tutorial/TutorialView.h"
#include "Modules/ClassicMode/ClassicModeUIView.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Service/Config/RemoteConfigService.h"
#include "Service/LastInventedElements/LastInventedElementsService.h"
#include "Service/Rewards/RewardService.h"
#include "Service/User/IUserService.h"

using namespace Platform;

ClassicModeController::ClassicModeController(
    PopupHub* popupHub, ClassicModeUIView* classicModeUIView, std::shared_ptr<IUserService> userService,
    std::shared_ptr<PlayerPrefs> playerPrefs, std::shared_ptr<RemoteConfigService> remoteConfigService,
    std::shared_ptr<Firebase::Analytics> analytics,
    std::shared_ptr<LastInventedElementsService> lastInventedElementsService,
    std::shared_ptr<Lazy<TutorialView>> tutorialView, std::shared_ptr<RewardService> rewardService)
    : _popupHub(popupHub), _classicModeUIView(classicModeUIView), _userService(std::move(userService)),
      _playerPrefs(std::move(playerPrefs)), _remoteConfigService(std::move(remoteConfigService)),
      _analytics(std::move(analytics)), _lastInventedElementsService(std::move(lastInventedElementsService)),
      _tutorialView(std::move(tutorialView)), _rewardService(std::move(rewardService)) {}

void ClassicModeController::Listen(Button* button, std::function<void()> action) {
    if (!button) return;
    _listeners.push_back(button->onClick.AddListener(std::move(action)));
}

void ClassicModeController::SetupEventListeners() {
    ClassicModeUIView* view = _classicModeUIView.Get();
    if (!view) return;
    auto hub = _popupHub;
    auto open = [hub](std::function<void(PopupHub&)> action) {
        return [hub, action = std::move(action)] {
            if (PopupHub* target = hub.Get()) action(*target);
        };
    };
    Listen(view->historyButton.Get(), open([](PopupHub& h) { h.OpenHistoryPopup(); }));
    Listen(view->shopButton.Get(), open([](PopupHub& h) { h.OpenShopPopup("combo"); }));
    Listen(view->achievementsButton.Get(), open([](PopupHub& h) { h.OpenAchievementsPopup("event"); }));
    Listen(view->collectionButton.Get(), open([](PopupHub& h) { h.OpenCollectionPopup(); }));
    Listen(view->settingsButton.Get(), open([](PopupHub& h) { h.OpenSettingsPopup(); }));
    Listen(view->energyButton.Get(), [this] { OnEnergyButton(this).Forget(); });
    Listen(view->goldButton.Get(), open([](PopupHub& h) { h.OpenShopPopup("gold"); }));
    Listen(view->searchButton.Get(), [this, hub] {
        if (_analytics) _analytics->LogEvent("search_button_click");
        CollectionPopupParam param;
        param.ShowKeyboard = true;
        if (PopupHub* target = hub.Get()) target->OpenCollectionPopup(param);
    });
    Listen(view->userProgressButton.Get(), open([](PopupHub& h) { h.OpenUserProfilePopup(); }));
    Listen(view->blueprintsButton.Get(), open([](PopupHub& h) { h.OpenBlueprintsPopup(std::nullopt); }));
}

Task<> ClassicModeController::OnEnergyButton(ClassicModeController* self) {
    try {
        if (!self->_userService) throw std::runtime_error("there is no player account service");
        auto user = co_await self->_userService->GetUser(false);
        PopupHub* hub = self->_popupHub.Get();
        if (!hub || !user) co_return;
        if (user->UserEnergy.CurrentEnergy < EnergyShopThreshold) {
            hub->OpenNotEnoughEnergyPopup();
        } else {
            hub->OpenShopPopup("energy");
        }
    } catch (const std::exception& e) {
        Log::Error("Unhandled error of the energy button: {}", e.what());
    }
}

Task<> ClassicModeController::Run(std::any) {
    return RunAsync(this);
}

Task<bool> ClassicModeController::RunFirstLaunch(ClassicModeController* self) {
    if (!self->_userService || !self->_userService->IsFirstLaunch() || !self->_playerPrefs ||
        self->_playerPrefs->HasKey(TutorialShowed))
        co_return false;
    bool ran = false;
    try {
        self->_playerPrefs->SetString(TutorialShowed, "true");
        if (self->_remoteConfigService &&
            self->_remoteConfigService->GetBool(RemoteConfigService::ShowTutorial)) {
            // Activated at full opacity: the template makes the view transparent for its fade-in,
            // which the walkthrough replaces.
            if (ClassicModeUIView* view = self->_classicModeUIView.Get()) {
                view->Object().SetActive(true);
                if (auto* group = view->Object().GetComponent<CanvasGroup>()) group->alpha = 1;
            }
            ran = true;
            TutorialView* tutorial = self->_tutorialView ? self->_tutorialView->Value().get() : nullptr;
            if (!tutorial) throw std::runtime_error("there is no walkthrough overlay");
            auto walkthrough = tutorial->Run();
            co_await walkthrough;
        }
    } catch (const std::exception& e) {
        Log::Error("The first-launch tutorial failed: {}", e.what());
    }
    co_return ran;
}

Task<> ClassicModeController::RunAsync(ClassicModeController* self) {
    self->SetupEventListeners();
    ClassicModeUIView* view = self->_classicModeUIView.Get();
    if (!view) throw std::runtime_error("The main screen has no view");
    if (FlexElementPanelView* panel = view->flexElementPanelView.Get()) panel->Init();
    if (FixedElementsView* fixed = view->fixedElementsView.Get()) fixed->Init();
    // PersonalOfferService.Start and then InformativePopupService.Start are awaited here once the
    // server-driven popups are built.

    // The view's template is made hidden (inactive, transparent): unless the walkthrough activated it,
    // it fades in, on a first launch without the walkthrough too.
    const bool tutorialShown = co_await RunFirstLaunch(self);
    view = self->_classicModeUIView.Get();
    if (!view) co_return;
    if (!tutorialShown) co_await view->Show();

    // The inventions feed runs on its own; its failures are reported as unobserved task errors.
    if (self->_lastInventedElementsService) self->_lastInventedElementsService->Init().Forget();
    // Pending rewards, one popup after another; a failure is logged and the start goes on.
    if (self->_rewardService) {
        try {
            co_await self->_rewardService->CheckRewards();
        } catch (const OperationCanceledException&) {
            throw;
        } catch (const std::exception& e) {
            Log::Error("The pending rewards were not all handled: {}", e.what());
        }
    }
    // DailyBonusService.Start(false) starts here, not awaited, with the daily bonus.

    // The screen stays until something asks for another one. The wait is the frame loop's, so it
    // also ends when the view goes away or the frame loop does: a wait on the source alone would keep
    // this frame, and through it the controller and the source, alive for ever.
    view = self->_classicModeUIView.Get();
    if (!view) co_return;
    auto asked = WaitUntil([self] { return self->_completionSource.IsCompleted(); }, view->Tasks().Token());
    co_await asked;
    auto action = co_await self->_completionSource;
    if (action) action();
}

Task<> ClassicModeController::Stop() {
    ClassicModeUIView* view = _classicModeUIView.Get();
    if (!view) return CompletedTask();
    return view->Hide();
}

void ClassicModeController::Dispose() {
    _listeners.clear();
    if (ClassicModeUIView* view = _classicModeUIView.Get()) view->Dispose();
}
