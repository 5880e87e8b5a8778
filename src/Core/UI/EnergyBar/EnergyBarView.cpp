/*
 * Connects the energy service to the widgets. Start subscribes to the count, and StartBar does the
 * rest once a record exists: it sets the ranges and listens to the countdown, the application's
 * pause and resume, and merges. Refilling is a circle: the countdown elapses, the service is asked
 * to add energy, and the change it reports comes back through OnEnergyChanged, which starts the
 * next countdown. Infinite energy is checked on every update instead, and the cost badge runs as a
 * task of its own.
 */
#include "Core/UI/EnergyBar/EnergyBarView.h"

#include <string>

#include "Core/UI/CounterIcons.h"
#include "Core/UI/CountingText.h"
#include "Core/UI/EnergyBar/EnergyBarSprites.h"
#include "Core/UI/EnergyBar/EnergyBarTimerView.h"
#include "Core/UI/EnergyBar/InfinityEnergyView.h"
#include "Core/UI/RewardablePopup/RewardAnimation.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Di/SignalBus.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Tween/RectTransformTweens.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Service/App/IApplicationService.h"
#include "Service/EnergyBar/EnergyBarService.h"
#include "Service/Events/MergeSignal.h"

using namespace Platform;

// Has to come before Start, which hides the bar when there is no energy service. The other two may
// be null; StartBar then leaves out their subscriptions.
void EnergyBarView::Construct(Collaborators collaborators) {
    _energyBarService = std::move(collaborators.energyBarService);
    _applicationService = std::move(collaborators.applicationService);
    _signalBus = std::move(collaborators.signalBus);
}

void EnergyBarView::Start() {
    if (!_energyBarService) {
        Log::Error("The energy bar has no energy service; it stays hidden");
        Object().SetActive(false);
        return;
    }
    // Subscribed before the record is checked, because without one this event is what later starts
    // the bar.
    _energySubscription =
        _energyBarService->EnergyChanged.Subscribe([this](int from, int to) { OnEnergyChanged(from, to); });
    if (_energyBarService->HasRecord()) {
        StartBar();
        return;
    }
    Log::Warning("The energy bar waits for the player's energy record");
    if (SceneObject* common = commonEnergyView.Get()) common->SetActive(false);
    if (InfinityEnergyView* infinity = infinityEnergyView.Get()) infinity->Object().SetActive(false);
}

void EnergyBarView::StartBar() {
    // Set first, so that a change reported while the bar is starting is handled as an ordinary one
    // and does not start it again.
    _started = true;
    const UserEnergy& energy = _energyBarService->GetEnergyBarDefaultSettings();
    _timerCircle = energy.RefreshmentCooldownSec;
    // Only logged, because RunTimer itself ignores a period of zero or less.
    if (_timerCircle <= 0)
        Log::Error("The energy record's refill period is {} s: the bar does not count down", _timerCircle);
    if (Slider* slider = energySlider.Get()) slider->maxValue = static_cast<float>(energy.MaxRenewableEnergy);
    _sliderValue = _energyBarService->GetUserEnergy();
    ShowCount(_sliderValue);
    if (EnergyBarTimerView* timer = timerView.Get()) {
        _timerSubscription = timer->TimerElapsed.Subscribe([this] { OnTimerElapsed(); });
        // The refill counts down only below the renewable maximum; at or above it the countdown is
        // hidden.
        if (_sliderValue < energy.MaxRenewableEnergy)
            timer->RunTimer(_timerCircle);
        else
            timer->StopTimer();
    }
    if (_applicationService) {
        _pauseSubscription = _applicationService->AddApplicationPause([this] {
            if (EnergyBarTimerView* timer = timerView.Get()) timer->StopTimer();
        });
        _resumeSubscription = _applicationService->AddApplicationResume([this] { OnApplicationResume(); });
    }
    if (_signalBus)
        _mergeSubscription = _signalBus->Subscribe<MergeSignal>([this](const MergeSignal& signal) {
            Tasks().Start(ShowCost(signal.CombinationResult), "energy cost badge");
        });
    // Picks the display at once, without waiting for the next update; this also ends the hiding
    // done in Start.
    ShowInfiniteEnergy();
}

// The slider jumps to the new count while the number runs there from what the label reads now, so
// a change in the middle of a run goes on from the number on screen. Needs a record, as the
// maximum comes from it.
void EnergyBarView::ShowCount(int count) {
    if (Slider* slider = energySlider.Get()) slider->SetValueWithoutNotify(static_cast<float>(count));
    // Strictly above: with a maximum of 100, a count of 100 still has the ordinary look and 101
    // the overfill one.
    const bool overfill = count > _energyBarService->GetEnergyBarDefaultSettings().MaxRenewableEnergy;
    if (Image* fill = fillImage.Get()) {
        fill->sprite = overfill ? overfillSprite : fillSprite;
        fill->color = overfill ? overfillColor : Color::White();
    }
    if (Image* icon = energyIconImage.Get()) icon->sprite = overfill ? overfillEnergyIcon : energyIcon;
    if (Text* label = text.Get())
        CountingText::Count(*label, CountingText::Read(*label), count, CountDuration);
}

void EnergyBarView::OnEnergyChanged(int oldEnergy, int newEnergy) {
    if (!_started) {
        // The reported values are not needed here, since StartBar reads the count from the
        // service.
        if (_energyBarService->HasRecord()) StartBar();
        return;
    }
    if (newEnergy > oldEnergy)
        if (RewardAnimation* icons = rewardAnimation.Get())
            icons->Tasks().Start(icons->RunEnergyChangedAnimation(IconRadius), "energy icons");
    const int previous = _sliderValue;
    _sliderValue = newEnergy;
    ShowCount(newEnergy);
    // Spending does not disturb a running countdown. With a maximum of 100, a fall from 100 to 95
    // starts it, a further fall to 90 leaves it alone, a rise to 91 reaches RunTimer, which
    // ignores a running one, and a rise to 100 stops it.
    EnergyBarTimerView* timer = timerView.Get();
    if (!timer || (previous >= newEnergy && timer->IsTimerRunning())) return;
    if (newEnergy < _energyBarService->GetEnergyBarDefaultSettings().MaxRenewableEnergy)
        timer->RunTimer(_timerCircle);
    else
        timer->StopTimer();
}

// The countdown has already stopped itself here. It is not restarted in this method but in
// OnEnergyChanged, when the service reports the new count.
void EnergyBarView::OnTimerElapsed() {
    _energyBarService->AddSafeUserEnergy(_energyBarService->GetEnergyBarDefaultSettings().RefreshmentEnergy);
}

// The pause stopped the countdown, so this begins a whole period again, whatever was left before.
// At the maximum or above it stays stopped.
void EnergyBarView::OnApplicationResume() {
    EnergyBarTimerView* timer = timerView.Get();
    if (timer && _energyBarService->GetUserEnergy() <
                     _energyBarService->GetEnergyBarDefaultSettings().MaxRenewableEnergy)
        timer->RunTimer(_timerCircle);
}

void EnergyBarView::Update(float) {
    // Checked each time because infinite energy runs out by the clock, and none of the bar's
    // subscriptions tells of that.
    if (_started) ShowInfiniteEnergy();
}

void EnergyBarView::ShowInfiniteEnergy() {
    InfinityEnergyView* infinity = infinityEnergyView.Get();
    SceneObject* common = commonEnergyView.Get();
    // Both displays are needed, as one replaces the other; if either is gone, nothing is switched.
    if (!infinity || !common) return;
    const UserEnergy& energy = _energyBarService->GetEnergyBarDefaultSettings();
    const DateTime now = _energyBarService->Now();
    // Comes before the date, so energy without end wins over any expiration.
    if (energy.InfiniteEnergyForever) {
        // Shown once; again only after another display has taken its place.
        if (_shown == Shown::Forever) return;
        infinity->SetInfinity();
        _shown = Shown::Forever;
    } else if (energy.InfinityEnergyExpirationDate > now) {
        // Repeated on every update to keep the time left current. An expiration equal to now
        // already counts as over.
        infinity->ShowTimeLeft(energy.InfinityEnergyExpirationDate - now);
        _shown = Shown::Timed;
    } else {
        _shown = Shown::Ordinary;
    }
    // Every branch that gets here has set _shown, so exactly one of the two displays is active.
    infinity->Object().SetActive(_shown != Shown::Ordinary);
    common->SetActive(_shown == Shown::Ordinary);
}

// Shows the badge for one combination: grow, hold, shrink, hide. There is one badge for all runs,
// so a new run first cancels the one before, whose waits then end early.
Task<> EnergyBarView::ShowCost(CombinationResult result) {
    if (auto previous = _cancellationTokenSource) {
        previous->Cancel();
        // Gives the cancelled run time to reach its last step, which hides the badge. Without the
        // pause that step could hide the badge this run has just shown.
        co_await Delay(CostInterruption, Tasks().Token());
        previous->Dispose();
    }
    auto source = std::make_shared<CancellationTokenSource>();
    _cancellationTokenSource = source;
    const CancellationToken token = source->Token();

    Text* cost = energyCost.Get();
    RectTransform* badgeTransform = cost ? cost->Transform().Parent() : nullptr;
    if (!badgeTransform) co_return;
    cost->text = "-" + std::to_string(CostOf(result, _energyBarService->GetEnergyBarDefaultSettings()));
    SceneObject& badge = badgeTransform->Object();
    // Flattened before it is activated, so the badge does not appear at full size before it grows.
    badgeTransform->localScale = {1, 0};
    badge.SetActive(true);
    TweenManager* tweens = SceneTweens::Find(Object());
    if (tweens) {
        auto grow = RectTransformTweens::Scale(*tweens, *badgeTransform, Vector2{1, 1}, CostGrow);
        // OutBack goes a little past full size and settles; InBack below mirrors it, swelling
        // slightly before the badge closes.
        grow.SetEase(Ease::OutBack).SetLink(token);
        co_await grow.AwaitCompletion();
    } else {
        // Without a tween manager the badge appears at full size, is held as usual and then
        // vanishes without shrinking.
        badgeTransform->localScale = {1, 1};
    }
    co_await Hold(CostHold, token);
    // The label's object may have gone with the scene while the badge waited.
    RectTransform* shrinking = energyCost ? energyCost->Transform().Parent() : nullptr;
    if (tweens && shrinking) {
        auto shrink = RectTransformTweens::Scale(*tweens, *shrinking, Vector2{1, 0}, CostGrow);
        shrink.SetEase(Ease::InBack).SetLink(token);
        co_await shrink.AwaitCompletion();
    }
    // Checked again because the shrinking was one more wait. A cancelled run comes through here
    // too, so it does not leave the badge open.
    if (energyCost)
        if (RectTransform* shown = energyCost->Transform().Parent()) shown->Object().SetActive(false);
}

// Only the wait is inside the try: a cancelled token means a newer combination wants the badge,
// and the caller should go on to its hiding step. Whatever the checkpoint throws is not caught and
// ends the caller.
Task<> EnergyBarView::Hold(double seconds, CancellationToken token) {
    try {
        co_await Delay(seconds, token);
    } catch (const OperationCanceledException&) {
    }
    co_await Checkpoint(); // the bar itself may have ended
}

int EnergyBarView::CostOf(CombinationResult result, const UserEnergy& energy) {
    switch (result) {
    case CombinationResult::Nothing:
        return energy.NothingCost;
    case CombinationResult::Duplicate:
        return energy.DuplicateCost;
    // Any result other than the two above is charged as a merge, including values added to the
    // enum later.
    default:
        return energy.MergeCost;
    }
}

namespace {

constexpr float SliderHeight = 28;
constexpr Color OverfillTint = Color::FromHex(0xFFE8FF);
constexpr Color CostBadge = Color::FromHex(0xE0533F);

} // namespace

// Creates the widgets, fills in the references that the methods above read, and hands over the
// services last.
EnergyBarView& EnergyBarView::Build(SceneObject& parent, DiContainer& container) {
    auto& root = TemplateKit::Stretched(parent, "EnergyBarView");
    auto& view = root.AddComponent<EnergyBarView>();
    const auto& sprites = EnergyBarSprites::Of(root);
    view.fillSprite = sprites.fill;
    view.overfillSprite = sprites.overfill;
    view.energyIcon = sprites.energyIcon;
    view.overfillEnergyIcon = sprites.overfillEnergyIcon;
    view.overfillColor = OverfillTint;

    // Read once, so the parent must already have its size; the parts placed with this width do not
    // follow a later change.
    const float width = parent.Transform().rect().width;
    auto& icon = TemplateKit::Fill(TemplateKit::Place(root, "EnergyIcon", 8, 20, 80, 80), Color::White());
    icon.sprite = sprites.energyIcon;
    icon.preserveAspect = true;
    view.energyIconImage = &icon;

    // The icon ends at 8 + 80 = 88, which leaves a gap of 4 before the count. In a parent 400 wide
    // the count gets 400 - 92 - 16 = 292.
    const float left = 92, right = 16;
    auto& common = TemplateKit::Place(root, "CommonEnergyView", left, 0, width - left - right, 120);
    view.commonEnergyView = &common;
    auto& number = TemplateKit::Label(TemplateKit::Place(common, "Text", 0, 12, 120, 48), "0", 36,
                                      Theme::Text, TextAnchor::MiddleLeft);
    number.fontStyle = FontStyle::Bold;
    view.text = &number;

    auto& track = TemplateKit::Place(common, "EnergySlider", 0, 64, width - left - right, SliderHeight);
    TemplateKit::Rounded(track, Theme::Field, SliderHeight / 2);
    auto& fill = TemplateKit::Stretched(track, "Fill");
    auto& fillImage = TemplateKit::Fill(fill, Color::White());
    fillImage.sprite = sprites.fill;
    fillImage.type = Image::Type::Sliced;
    fillImage.sliceBorder = EnergyBarSprites::FillBorder;
    // 28 / 2 / 24 is about 0.58, so a corner of 24 texture pixels is drawn 14 high, half the
    // track, and the ends come out round. The scale follows if SliderHeight changes.
    fillImage.sliceScale = SliderHeight / 2 / EnergyBarSprites::FillBorder;
    view.fillImage = &fillImage;
    auto& slider = track.AddComponent<Slider>();
    slider.fillRect = &fill;
    slider.interactable = false;
    view.energySlider = &slider;

    // Begins at the same height as the number, so the countdown on the right shares a row with the
    // count on the left.
    view.timerView =
        &EnergyBarTimerView::Build(TemplateKit::Place(common, "Timer", 0, 12, width - left - right, 96));

    auto& infinity = InfinityEnergyView::Build(root);
    // Uses the same side margins as the ordinary display, whose place it takes.
    infinity.Transform().SetOffsets({left, 0}, {-right, 0});
    view.infinityEnergyView = &infinity;

    auto& badge = TemplateKit::Anchored(root, "CostBadge", {1, 0}, {-8, 8}, {104, 56});
    badge.Transform().pivot = {1, 1};
    TemplateKit::Rounded(badge, CostBadge, 28);
    // Must stay a direct child of the badge: ShowCost scales and hides whatever is this label's
    // parent.
    auto& cost = TemplateKit::Label(TemplateKit::Stretched(badge, "EnergyCost"), "-0", 32, Color::White());
    cost.fontStyle = FontStyle::Bold;
    view.energyCost = &cost;
    badge.SetActive(false);

    // The icons fly into the middle of the lightning icon.
    view.rewardAnimation = CounterIcons::Add(
        root, {48, 60},
        [sprite = sprites.energyIcon](SceneObject& icon) {
            // The sprite is captured by value, so icons can still be made after Build has
            // returned.
            TemplateKit::Fill(icon, Color::White()).sprite = sprite;
        },
        container);

    // Only the energy service is resolved as required. Without the application service the
    // countdown ignores pauses, and without the signal bus no cost badge appears.
    view.Construct({.energyBarService = container.Resolve<EnergyBarService>(),
                    .applicationService = container.TryResolve<IApplicationService>(),
                    .signalBus = container.TryResolve<SignalBus>()});
    return view;
}
