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
#include "Service/App/StartSteps.h"
#include "Service/Config/RemoteConfigService.h"
#include "Service/User/IUserService.h"

using namespace Platform;

ClassicModeController::ClassicModeController(PopupHub* popupHub, ClassicModeUIView* classicModeUIView,
                                             std::shared_ptr<IUserService> userService,
                                             std::shared_ptr<PlayerPrefs> playerPrefs,
                                             std::shared_ptr<RemoteConfigService> remoteConfigService,
                                             std::shared_ptr<Firebase::Analytics> analytics,
                                             std::shared_ptr<StartSteps> startSteps,
                                             std::shared_ptr<Lazy<TutorialView>> tutorialView)
    : _popupHub(popupHub), _classicModeUIView(classicModeUIView), _userService(std::move(userService)),
      _playerPrefs(std::move(playerPrefs)), _remoteConfigService(std::move(remoteConfigService)),
      _analytics(std::move(analytics)), _startSteps(std::move(startSteps)),
      _tutorialView(std::move(tutorialView)) {}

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
    Listen(view->energyButton.Get(), [this] { _tasks.Start(OnEnergyButton(), "the energy button"); });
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

Task<> ClassicModeController::OnEnergyButton() {
    if (!_userService) throw std::runtime_error("there is no player account service");
    auto user = co_await _userService->GetUser(false);
    PopupHub* hub = _popupHub.Get();
    if (!hub || !user) co_return;
    if (user->UserEnergy.CurrentEnergy < EnergyShopThreshold) {
        hub->OpenNotEnoughEnergyPopup();
    } else {
        hub->OpenShopPopup("energy");
    }
}

Task<bool> ClassicModeController::RunFirstLaunch() {
    if (!_userService || !_userService->IsFirstLaunch() || !_playerPrefs ||
        _playerPrefs->HasKey(TutorialShowed))
        co_return false;
    bool ran = false;
    std::exception_ptr failure;
    try {
        _playerPrefs->SetString(TutorialShowed, "true");
        if (_remoteConfigService && _remoteConfigService->GetBool(RemoteConfigService::ShowTutorial)) {
            // Activated at full opacity: the template makes the view transparent for its fade-in,
            // which the walkthrough replaces.
            if (ClassicModeUIView* view = _classicModeUIView.Get()) {
                view->Object().SetActive(true);
                if (auto* group = view->Object().GetComponent<CanvasGroup>()) group->alpha = 1;
            }
            ran = true;
            TutorialView* tutorial = _tutorialView ? _tutorialView->Value().get() : nullptr;
            if (!tutorial) throw std::runtime_error("there is no walkthrough overlay");
            auto walkthrough = tutorial->Run();
            co_await walkthrough;
        }
    } catch (const OperationCanceledException&) {
        throw; // the screen is going away
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) Log::Error("The first-launch tutorial failed: {}", Log::Describe(failure));
    co_return ran;
}

Task<> ClassicModeController::RunStartSteps(bool beforeShowing) {
    for (const MainScreenStart step : MainScreenStarts) {
        const auto steps = _startSteps.lock();
        if (!steps) co_return;
        if (RunsBeforeShowing(step) != beforeShowing || !steps->Has(step)) continue;
        if (!IsAwaited(step)) {
            _tasks.Start(steps->Run(step), std::string(NameOf(step)));
            continue;
        }
        std::exception_ptr failure;
        try {
            co_await steps->Run(step);
        } catch (const OperationCanceledException&) {
            throw; // the screen is going away
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) Log::Error("The main screen's step {} failed: {}", NameOf(step), Log::Describe(failure));
    }
}

Task<> ClassicModeController::Run(std::any) {
    SetupEventListeners();
    ClassicModeUIView* view = _classicModeUIView.Get();
    if (!view) throw std::runtime_error("The main screen has no view");
    if (FlexElementPanelView* panel = view->flexElementPanelView.Get()) panel->Init();
    if (FixedElementsView* fixed = view->fixedElementsView.Get()) fixed->Init();
    co_await RunStartSteps(true);

    // The view's template is made hidden (inactive, transparent): unless the walkthrough activated it,
    // it fades in, on a first launch without the walkthrough too.
    const bool tutorialShown = co_await RunFirstLaunch();
    view = _classicModeUIView.Get();
    if (!view) co_return;
    if (!tutorialShown) co_await view->Show();

    co_await RunStartSteps(false);

    // The screen stays until something asks for another one. The wait is the frame loop's, so it
    // also ends when the view goes away or the frame loop does: a wait on the source alone would keep
    // this frame, and through it the controller and the source, alive for ever.
    view = _classicModeUIView.Get();
    if (!view) co_return;
    auto asked = WaitUntil([this] { return _completionSource.IsCompleted(); }, view->Tasks().Token());
    co_await asked;
    auto action = co_await _completionSource;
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
