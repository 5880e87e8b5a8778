/*
 * Takes the machine through a round: tiles are collected in the grid, a tap on prepare sends their
 * elements to the combination service, and the answer picks the sound, the card and whether the
 * recently-used panel gets the element. Two fields hold the state: _isPreparing covers the wait
 * for the answer, and _resultCts exists while the card is up. PrepareAsync drives the round and
 * ends in CleanUp, which returns to idle unless the view was destroyed meanwhile. Adding an
 * element or filling at random cancels the card's token, which closes a shown result early.
 */
#include "Core/UI/PreparingDesk/PreparingDeskView.h"

#include <cmath>

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementButton/ElementText.h"
#include "Core/UI/ElementButton/IElementButtonFactory.h"
#include "Core/UI/ElementButton/IElementViewConfig.h"
#include "Core/UI/FlexElements/FlexElementPanelView.h"
#include "Core/UI/Notifications/NotificationService.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/PreparingDesk/PreparingButton.h"
#include "Core/UI/PreparingDesk/PreparingGridSlot.h"
#include "Core/UI/PreparingDesk/PreparingGridSlots.h"
#include "Core/UI/PreparingDesk/PreparingResultScreen.h"
#include "Core/UI/PreparingDesk/SpriteAnimation.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Core/UI/UiSprites.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIContext.h"
#include "Service/Backend/ElementsBackendService.h"
#include "Service/Combinations/CombinationService.h"
#include "Service/Elements/IElementService.h"
#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"
#include "Service/User/IUserService.h"

using namespace Platform;

// The combination service is required, as PrepareAsync calls it without a check. The other
// services used here are tested for null before use.
void PreparingDeskView::Construct(std::shared_ptr<CombinationService> combinationService,
                                  std::shared_ptr<NotificationService> notificationService,
                                  std::shared_ptr<ISoundService> soundService,
                                  std::function<FlexElementPanelView*()> flexElementPanelView,
                                  std::shared_ptr<IUserService> userService,
                                  std::shared_ptr<IElementService> elementService,
                                  std::shared_ptr<Firebase::Crashlytics> crashlytics) {
    _combinationService = std::move(combinationService);
    _notificationService = std::move(notificationService);
    _soundService = std::move(soundService);
    _flexElementPanelView = std::move(flexElementPanelView);
    _userService = std::move(userService);
    _elementService = std::move(elementService);
    _crashlytics = std::move(crashlytics);
}

// The lambdas capture this, so the subscriptions are kept in the view and share its lifetime.
void PreparingDeskView::Start() {
    if (prepareButton && prepareButton->button)
        _listeners.push_back(
            prepareButton->button->onClick.AddListener([this] { OnPrepareButtonClicked(); }));
    if (randomButton) _listeners.push_back(randomButton->onClick.AddListener([this] { RandomFill(); }));
}

void PreparingDeskView::OnDestroy() {
    CancelResultScreen();
}

int PreparingDeskView::NumberOfSlots() const {
    return gridSlots ? gridSlots->NumberOfSlots() : 0;
}

// Ignored while the answer is awaited, but accepted while the card is up, as the grid has been
// emptied by then. With two open slots the third element is refused, since 2 >= 2.
void PreparingDeskView::AddElement(std::shared_ptr<Element> element) {
    if (_isPreparing || !gridSlots) return;
    if (!element) {
        Log::Warning("An element the catalogue does not hold is not put into the machine");
        return;
    }
    if (static_cast<int>(gridSlots->Elements().size()) >= NumberOfSlots()) {
        if (_notificationService)
            _notificationService->ShowError("Too many elements", "You can't add more elements");
        return;
    }
    // Only cancels and leaves the source in place: IsShowingResult stays true until the round's
    // CleanUp has reset it.
    if (_resultCts) _resultCts->Cancel();
    if (_soundService) SoundServiceExtensions::Play(*_soundService, GeneralSoundTypes::ElementAddedToMachine);
    gridSlots->Add(std::move(element));
}

void PreparingDeskView::SetOneTimeDelay(int delay) {
    if (resultScreen) resultScreen->Delay = delay;
}

void PreparingDeskView::CancelResultScreen() {
    if (!_resultCts) return;
    _resultCts->Cancel();
    _resultCts.reset();
}

bool PreparingDeskView::IsLockSlotClickable() const {
    return gridSlots && gridSlots->isLockClickable;
}

void PreparingDeskView::SetLockSlotClickable(bool value) {
    if (gridSlots) gridSlots->isLockClickable = value;
}

// Draws 0 to 70 give 2 tiles, 71 of 100. Of the other 29, two or three open slots are filled
// completely; otherwise the 15 odd draws give 4 and the 14 even ones 3, so 85 gives 4 and 72 gives
// 3.
int PreparingDeskView::RandomCount(int r, int numberOfSlots) {
    if (r < 71) return 2;
    if (numberOfSlots == 2 || numberOfSlots == 3) return numberOfSlots;
    return r % 2 == 1 ? 4 : 3;
}

// Empties the slots before it looks for the element service, so without one they stay empty. Tiles
// go straight to the grid, without AddElement's sound and limit check.
void PreparingDeskView::RandomFill() {
    CancelResultScreen();
    if (!gridSlots) return;
    gridSlots->Clear();
    const int r = std::uniform_int_distribution<int>(0, 99)(_random);
    if (!_elementService) return;
    for (auto& element : _elementService->GetRandomElements(RandomCount(r, NumberOfSlots())))
        gridSlots->Add(std::move(element));
}

void PreparingDeskView::OnPrepareButtonClicked() {
    if (!gridSlots) return;
    if (gridSlots->Elements().size() < 2) {
        if (_notificationService)
            _notificationService->ShowError("Too few elements", "You need to add at least 2 elements");
        return;
    }
    PrepareAsync(ObjectRef<PreparingDeskView>(this)).Forget();
}

// Static, with a reference in place of this, because the view may be destroyed during a co_await;
// self is tested again after each one before it is used.
Task<> PreparingDeskView::PrepareAsync(ObjectRef<PreparingDeskView> self) {
    if (self->_soundService)
        SoundServiceExtensions::Play(*self->_soundService, GeneralSoundTypes::PrepareButtonOk);
    if (SpriteAnimation* handle = self->handleAnimations.Get())
        handle->Tasks().Start(handle->RunAnimation(false), "handle");
    if (SpriteAnimation* gauge = self->gaugeAnimations.Get())
        gauge->Tasks().Start(gauge->RunAnimation(true), "gauge");
    // One token for all that runs during the wait: the button's sweep, the shaking tiles and the
    // looped sound. Cancelling it stops them together.
    CancellationTokenSource preparing;
    self->_isPreparing = true;
    try {
        if (PreparingButton* button = self->prepareButton.Get()) {
            if (button->button) button->button->interactable = false;
            button->StartRotation(preparing.Token()).Forget();
        }
        // Shared pointers to the elements, so the list does not depend on the tiles, which are
        // cleared later.
        std::vector<std::shared_ptr<Element>> parents;
        for (ElementButton* tile : self->gridSlots->Elements()) {
            self->StartShaking(tile->Transform(), preparing.Token()).Forget();
            tile->SetInteractable(false);
            parents.push_back(tile->GetElement());
        }
        if (self->_soundService)
            SoundServiceExtensions::PlayInLoop(
                *self->_soundService, GeneralSoundTypes::AfterPrepareOkMachineSoundTime, preparing.Token())
                .Forget();

        auto [element, result] = co_await self->_combinationService->RunCombination(parents, std::nullopt);
        if (!self) co_return;

        self->_isPreparing = false;
        // Stops the shaking before the tiles it moves are cleared.
        preparing.Cancel();
        if (self->gridSlots) self->gridSlots->Clear();
        self->_resultCts = std::make_unique<CancellationTokenSource>();
        const CancellationToken resultToken = self->_resultCts->Token();

        // Already finished, so without a result screen the await below passes straight on to the
        // clean-up.
        Task<> card = CompletedTask();
        auto* panel = self->_flexElementPanelView ? self->_flexElementPanelView() : nullptr;
        auto play = [&](GeneralSoundTypes kind) {
            if (self->_soundService)
                SoundServiceExtensions::Play(*self->_soundService, kind, resultToken).Forget();
        };
        PreparingResultScreen* screen = self->resultScreen.Get();
        switch (result) {
        case CombinationResult::Success:
            play(GeneralSoundTypes::ElementCreated);
            if (panel && element) panel->AddElement(element);
            if (screen) card = screen->ShowResultScreen(element, result, resultToken);
            break;
        case CombinationResult::Nothing:
            play(GeneralSoundTypes::ElementDuplicate);
            if (screen) card = screen->ShowResultScreen(element, result, resultToken);
            break;
        case CombinationResult::Duplicate:
            play(GeneralSoundTypes::ElementDuplicate);
            if (screen) card = screen->ShowResultScreen(element, result, resultToken);
            if (panel && element) panel->AddElement(element);
            break;
        }
        // The slots stay hidden while the card is up; CleanUp shows them again, also after a
        // cancel or a failure.
        if (self->gridSlots) self->gridSlots->Object().SetActive(false);
        co_await card;
    } catch (const OperationCanceledException&) {
        if (!self) co_return;
    } catch (const std::exception& e) {
        if (self) {
            if (self->_crashlytics) self->_crashlytics->RecordException(e);
            Log::Error("The machine failed: {}", e.what());
            if (self->gridSlots) self->gridSlots->Clear();
            if (self->_notificationService)
                self->_notificationService->ShowError("Error", "Something went wrong");
        }
    }
    // Reached after a closed card, a cancelled one and a failure alike. Cancellation is caught
    // apart from other exceptions, so it is neither recorded nor shown as an error.
    if (self) self->CleanUp(preparing);
}

// The second cancel matters after a failure, when the one in PrepareAsync was not reached. The
// event comes last, so its listeners find the machine idle, with neither IsPreparing nor
// IsShowingResult true.
void PreparingDeskView::CleanUp(CancellationTokenSource& preparing) {
    _isPreparing = false;
    if (prepareButton && prepareButton->button) prepareButton->button->interactable = true;
    preparing.Cancel();
    preparing.Dispose();
    CancelResultScreen();
    if (gridSlots) gridSlots->Object().SetActive(true);
    if (prepareButton) prepareButton->SetText("Create");
    OnPrepareEnded.Invoke();
}

Task<> PreparingDeskView::StartShaking(RectTransform& objectToShake, CancellationToken cancellationToken) {
    return ShakeAsync(ObjectRef<SceneObject>(&objectToShake.Object()), std::move(cancellationToken));
}

// Starts one shake after another, each as long as the delay that follows it. If the answer takes
// 3.4 seconds, shakes start at 0, 1, 2 and 3, and the token cuts the last one short. The target is
// tested every round because the tile may go during the delay.
Task<> PreparingDeskView::ShakeAsync(ObjectRef<SceneObject> target, CancellationToken token) {
    try {
        while (target && !token.IsCancellationRequested()) {
            TweenManager* tweens = SceneTweens::Find(*target);
            if (!tweens) co_return;
            RectTransform* t = &target->Transform();
            auto shake = tweens->Shake(
                [t] { return t->anchoredPosition; }, [t](Vector2 p) { t->anchoredPosition = p; },
                static_cast<float>(ShakeDuration), ShakeStrength, ShakeVibrato, ShakeRandomness, true);
            // The setter holds a bare pointer to the transform, so the tween is bound to the
            // object's liveness as well as to the token.
            SceneTweens::Bind(shake, target->Liveness(), t).SetEase(Ease::Linear).SetLink(token);
            co_await Delay(ShakeDuration, token);
        }
    } catch (const OperationCanceledException&) {
    }
}
