/*
 * Builds the walkthrough overlay and plays its nine steps in order, one awaited task after
 * another. Run activates the overlay and awaits RunSteps, which runs the script, sorts its end
 * into finished, cancelled or failed, and puts the machine back in each case; Run then fades the
 * overlay and destroys it. A skip reaches the script through the cancellation source that Run
 * makes, so that source has to exist before RunSteps starts. The step counter links the parts: the
 * script raises it, and the skip event and the failure log report it.
 */
#include "Core/UI/Tutorial/TutorialView.h"

#include "Core/UI/Collection/CollectionItemView.h"
#include "Core/UI/Collection/CollectionPopup.h"
#include "Core/UI/Collection/ElementItemPopup.h"
#include "Core/UI/Popup/BasePopup.h"
#include "Core/UI/PreparingDesk/PreparingDeskView.h"
#include "Core/UI/PreparingDesk/PreparingGridSlots.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Core/UI/Tutorial/AddElementTutorialStep.h"
#include "Core/UI/Tutorial/ElementInfoTutorial.h"
#include "Core/UI/Tutorial/PopupCloseButtonStep.h"
#include "Core/UI/Tutorial/PopupOpenerTutorialStep.h"
#include "Core/UI/Tutorial/ResultElementTutorialStep.h"
#include "Core/UI/Tutorial/RunMachineTutorialStep.h"
#include "Core/UI/Tutorial/TutorialBoxFace.h"
#include "Core/UI/Tutorial/TutorialContentView.h"
#include "Core/UI/Tutorial/TutorialScreen.h"
#include "Core/UI/Tutorial/TutorialTargets.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/CompletionSource.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Tween/RectTransformTweens.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/Tween/UITweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Service/Elements/IElementService.h"
#include "Service/User/IUserService.h"

using namespace Platform;

void TutorialView::Construct(Services services, DiContainer& container) {
    _services = std::move(services);
    _addElementTutorialStep = std::make_shared<Lazy<AddElementTutorialStep>>(container);
    _runMachineTutorialStep = std::make_shared<Lazy<RunMachineTutorialStep>>(container);
    _resultElementTutorialStep = std::make_shared<Lazy<ResultElementTutorialStep>>(container);
    _popupOpenerTutorialStep = std::make_shared<Lazy<PopupOpenerTutorialStep>>(container);
    _elementRowTutorial = std::make_shared<Lazy<ElementInfoTutorial>>(container);
    _popupCloseButtonStep = std::make_shared<Lazy<PopupCloseButtonStep>>(container);
    _preparingDeskView = std::make_shared<Lazy<PreparingDeskView>>(container);
    _classicModeUIView = std::make_shared<Lazy<TutorialScreen>>(container);
    _rootCanvas = std::make_shared<Lazy<RootCanvas>>(container);
}

Task<> TutorialView::Run() {
    Object().SetActive(true);
    _cts = std::make_unique<CancellationTokenSource>();
    _endWithOverlay = Tasks().Token().Register([this] {
        if (_cts) _cts->Cancel();
    });
    // The static flag is shared by all overlays; _marksRunning notes that this one set it, so
    // OnDestroy leaves the flag alone for an overlay that is not running.
    s_isRunning = _marksRunning = true;
    if (skipButton) _skip = skipButton->onClick.AddListener([this] { OnSkip(); });
    const bool firstTime = _services.userService && _services.userService->IsFirstLaunch();
    if (_services.analytics)
        _services.analytics->LogEvent("tutorial_run", {{"first_time", std::int64_t{firstTime ? 1 : 0}}});

    auto steps = RunSteps();
    const bool finished = co_await steps;
    if (finished && _services.analytics) _services.analytics->LogEvent("tutorial_finished");

    // Cleared before the fade, so IsRunning is false while the overlay is still fading, and
    // OnDestroy then has nothing left to clear.
    s_isRunning = _marksRunning = false;
    if (CanvasGroup* group = canvasGroup.Get()) {
        Tween fade = UITweens::Fade(SceneTweens::Require(Object()), *group, 0, FadeDuration);
        co_await fade.AwaitCompletion();
    }
    Object().Destroy();
}

void TutorialView::OnDestroy() {
    if (_marksRunning) s_isRunning = _marksRunning = false;
}

// Waits that hold the token end with a cancellation, RunSteps gives false, and Run goes on to the
// fade-out. The button is disabled first so that further taps do not log the skip again.
void TutorialView::OnSkip() {
    if (Button* button = skipButton.Get()) button->interactable = false;
    if (_cts) _cts->Cancel();
    if (_services.analytics) _services.analytics->LogEvent("tutorial_skip", {{"step", std::int64_t{_step}}});
}

void TutorialView::ChangeText(const std::string& text) {
    // A missing box or label is passed over here, whereas MoveBox throws for a missing box and so
    // ends the run.
    TutorialContentView* box = tutorialContentView.Get();
    Text* label = box ? box->textControl.Get() : nullptr;
    if (!label) return;
    label->color = label->color.WithAlpha(0);
    label->text = text;
    if (TweenManager* tweens = SceneTweens::Find(Object())) UITweens::Fade(*tweens, *label, 1, FadeDuration);
}

template <class T> T* TutorialView::FindPopup() const {
    // Null both when there is no root canvas and when no such popup is active. RunScript passes
    // the result to Require where the popup must be open and tests it where it may be closed
    // already.
    const auto& canvas = _rootCanvas->Value();
    return canvas ? TutorialTargets::FindActive<T>(canvas->PopupParent()) : nullptr;
}

Task<> TutorialView::MoveBox(float y) {
    TutorialContentView& box = TutorialTargets::Require(tutorialContentView.Get(), "text box");
    auto move = TutorialTargets::MoveBox(box, y);
    co_await move;
}

// The fade is not awaited: it runs alongside the box move or text change that follows in the
// script.
void TutorialView::FadeShadow(float alpha) {
    if (Image* shadow = shadowImage.Get())
        if (TweenManager* tweens = SceneTweens::Find(Object()))
            UITweens::Fade(*tweens, *shadow, alpha, FadeDuration);
}

// Runs after a finished, cancelled or failed script alike. Standard exceptions are logged and
// stopped here, so that RunSteps still disposes the source and returns its result.
void TutorialView::PutMachineBack() {
    try {
        const auto& screen = _classicModeUIView->Value();
        RectTransform* view = screen && screen->view ? screen->view() : nullptr;
        PreparingDeskView* desk = _preparingDeskView->Value().get();
        if (!view || !desk) return;
        desk->Transform().SetParent(view, true);
        desk->Transform().SetAsFirstSibling();
    } catch (const std::exception& e) {
        Log::Error("The walkthrough could not put the machine back: {}", e.what());
    }
}

Task<bool> TutorialView::RunSteps() {
    bool finished = false;
    // Kept for later because co_await is not allowed inside a catch handler, and the checkpoint
    // below is awaited before the failure is reported.
    std::exception_ptr failure;
    try {
        auto script = RunScript(_cts->Token());
        co_await script;
        // Reached only when the whole script has returned; a cancellation leaves it false and is
        // not reported.
        finished = true;
    } catch (const OperationCanceledException&) {
    } catch (...) {
        failure = std::current_exception();
    }
    co_await Checkpoint();
    if (failure) {
        if (_services.crashlytics) _services.crashlytics->RecordException(failure);
        Log::Error("The walkthrough failed at step {}: {}", _step, Log::Describe(failure));
    }
    PutMachineBack();
    if (_cts) _cts->Dispose();
    co_return finished;
}

Task<> TutorialView::RunScript(CancellationToken token) {
    using TutorialTargets::Require;
    ObjectRef<TutorialContentView> box = tutorialContentView;
    Require(box.Get(), "text box");
    // Opens each step. The check comes before the count, so after a skip in step 3 the script
    // throws here with _step still 3, the number OnSkip logs.
    const auto next = [&] {
        token.ThrowIfCancellationRequested();
        ++_step;
    };

    // The walkthrough starts on an empty machine with no card showing, whatever a replay finds there.
    if (PreparingDeskView* desk = _preparingDeskView->Value().get()) {
        desk->CancelResultScreen();
        if (desk->gridSlots && !desk->IsPreparing()) desk->gridSlots->Clear();
    }

    next();
    ChangeText(Text1);
    // A missing service and a missing element both end as null, and Require turns that into a
    // failure of step 1.
    auto air = _services.elementService ? _services.elementService->GetElement(std::string("air")) : nullptr;
    Require(air.get(), "element air");
    auto addAir = (*_addElementTutorialStep)->Run({air}, box, token);
    co_await addAir;

    next();
    ChangeText(Text2);
    auto runMachine = (*_runMachineTutorialStep)->Run(box, token);
    std::shared_ptr<Element> result = co_await runMachine;

    next();
    ChangeText(Text3);
    auto lookAtResult = (*_resultElementTutorialStep)->Run(result, box, token);
    co_await lookAtResult;

    next();
    ChangeText(Text4);
    auto toCollection = MoveBox(725);
    co_await toCollection;
    auto openCollection = (*_popupOpenerTutorialStep)
                              ->Run(
                                  [](const TutorialScreen& screen) {
                                      // Tested first because calling an empty std::function throws
                                      // std::bad_function_call.
                                      return screen.collectionButton ? screen.collectionButton() : nullptr;
                                  },
                                  box, token);
    co_await openCollection;

    next();
    FadeShadow(0);
    auto toBottom = MoveBox(70);
    co_await toBottom;
    ChangeText(Text5);
    // ResultWait is in milliseconds and Delay takes seconds: 3000 / 1000.0 = 3. The double divisor
    // keeps fractions that an integer division would drop.
    co_await Delay(ResultWait / 1000.0, token);

    next();
    FadeShadow(ShadowAlpha);
    ChangeText(Text6);
    auto toRow = MoveBox(510);
    co_await toRow;
    // The same step object serves twice: here the getter picks a row's info button, in step 8 its
    // add button.
    auto info =
        (*_elementRowTutorial)
            ->Run([](CollectionItemView& row) { return row.showElementInfoButton.Get(); }, box, 0, token);
    co_await info;

    next();
    FadeShadow(0);
    ChangeText(Text7);
    auto toCard = MoveBox(70);
    co_await toCard;
    ObjectRef<BasePopup> card = FindPopup<ElementItemPopup>();
    Require(card.Get(), "element card");
    auto closeCard = (*_popupCloseButtonStep)->Run(card, box, 1200, 3000, token);
    co_await closeCard;

    next();
    FadeShadow(ShadowAlpha);
    // Step 7 may have ended with the card still open; if so, its closing is awaited before the
    // text turns to the collection.
    if (ElementItemPopup* open = FindPopup<ElementItemPopup>()) {
        auto closing = open->Close();
        co_await closing;
    }
    ChangeText(Text8);
    auto toAdd = MoveBox(1125);
    co_await toAdd;
    auto add = (*_elementRowTutorial)
                   ->Run([](CollectionItemView& row) { return row.addElementButton.Get(); }, box, 1, token);
    co_await add;
    ObjectRef<BasePopup> collection = FindPopup<CollectionPopup>();
    Require(collection.Get(), "collection popup");
    auto closeCollection = (*_popupCloseButtonStep)->Run(collection, box, 1400, 0, token);
    co_await closeCollection;

    next();
    if (Button* skip = skipButton.Get())
        RectTransformTweens::Scale(SceneTweens::Require(Object()), skip->Transform(), 0, FadeDuration);
    ChangeText(Text9);
    auto toLast = MoveBox(725);
    co_await toLast;
    // The last remark cannot be skipped: only its own button ends it.
    Button& done = Require(box->button.Get(), "button of the text box");
    done.Object().SetActive(true);
    auto read = TutorialTargets::WaitForClick(&done, CancellationToken::None());
    co_await read;
}

// Returns a factory that builds the tree under the given parent and leaves it inactive until Run.
// Child order matters: the dimming comes first, then the box, then the skip button, each drawn
// over the ones before.
Template TutorialView::MakeTemplate() {
    return [](RectTransform* parent, DiContainer& container) -> SceneObject* {
        auto& root = TemplateKit::Root(parent, "TutorialView");
        root.Transform().StretchToParent();
        auto& group = root.AddComponent<CanvasGroup>();
        auto& view = root.AddComponent<TutorialView>();
        view.canvasGroup = &group;

        // The dimming takes every tap that misses the lifted targets.
        auto& shadow = TemplateKit::Fill(TemplateKit::Stretched(root, "Shadow"),
                                         Color::FromHex(0x05070F, StartAlpha), true);
        view.shadowImage = &shadow;

        auto& boxObject = root.CreateChild("TutorialContentView");
        auto& t = boxObject.Transform();
        // Anchors and pivot sit at the bottom centre, so the anchored Y that MoveBox animates is
        // the height of the box's lower edge: at 70 the 360-high box spans 70 to 430, at 725 it
        // spans 725 to 1085.
        t.anchorMin = t.anchorMax = t.pivot = {0.5f, 0};
        t.anchoredPosition = {0, 70};
        t.sizeDelta = {1000, 360};
        auto& box = boxObject.AddComponent<TutorialContentView>();
        box.canvasGroup = &boxObject.AddComponent<CanvasGroup>();
        // The face is drawn under the lifted targets, which become the box's later children.
        auto& face = TemplateKit::Stretched(boxObject, "Face");
        TemplateKit::Card(face, Theme::Panel, Theme::PanelRadius);
        auto& textObject = TemplateKit::Stretched(face, "Text");
        // Leaves 120 free at the bottom for the button, which starts at 16 and is 104 high. The
        // text area is 1000 - 80 = 920 by 360 - 144 = 216.
        textObject.Transform().SetOffsets({40, 120}, {-40, -24});
        auto& text = TemplateKit::Label(textObject, "", Theme::BodySize, Theme::Text);
        text.raycastTarget = false;
        text.resizeTextForBestFit = true;
        text.resizeTextMinSize = Theme::SmallSize;
        box.textControl = &text;
        auto& next = TemplateKit::Anchored(face, "Button", {0.5f, 0}, {0, 16}, {320, 104});
        box.button = &TemplateKit::MakeButton(next, Theme::Accent, "OK", Theme::BodySize);
        // Stays hidden until the last step activates it.
        next.SetActive(false);
        view.tutorialContentView = &box;
        auto& placement = boxObject.AddComponent<TutorialBoxFace>();
        placement.face = &face;

        // Top left, above the popups' panels: their close buttons sit at the top right.
        auto& skip = TemplateKit::Anchored(root, "SkipButton", {0, 1}, {Theme::Margin, -8}, {216, 88});
        view.skipButton = &TemplateKit::MakeButton(skip, Theme::ButtonFace, "Skip", Theme::BodySize);
        placement.keepClear = {&skip};

        // Any of these services may be null, so each use in this class tests first.
        view.Construct({container.TryResolve<IElementService>(), container.TryResolve<IUserService>(),
                        container.TryResolve<Firebase::Analytics>(),
                        container.TryResolve<Firebase::Crashlytics>()},
                       container);
        root.SetActive(false);
        return &root;
    };
}
