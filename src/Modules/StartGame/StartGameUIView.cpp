/*
 * Drives what the player sees while the game loads and until the first tap. The template builds
 * the objects, hands their references to the view and injects its services; Start fills in the
 * stored count and launches the tips and the counter shake. ReportProgress moves the bar, and the
 * tween passes its values through ApplyProgress, which derives the number and the brightness from
 * them. Tips, shake and text pulse end with the view's own cancellation source, which Hide and
 * OnDestroy cancel, while the flicker ends with the token its caller passes.
 */
#include "Modules/StartGame/StartGameUIView.h"

#include <cmath>
#include <numbers>

#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/ApplicationInfo.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/Tasks/CompletionSource.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Tween/RectTransformTweens.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/Tween/UITweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIContext.h"
#include "Service/Config/CommonConfigService.h"

using namespace Platform;

namespace {

// Template data of the start screen.
constexpr Color Background = Color::FromHex(0x101735);
constexpr Color Glow = Color::FromHex(0x6F8BFF);
constexpr Color BarBack = Color::FromHex(0x262D4F);
constexpr float BubbleDelay = 2; // seconds before the counter starts to shake
constexpr float ShakeDuration = 4;
constexpr float ShakeStrength = 0.025f;
constexpr int ShakeVibrato = 3;
constexpr float ShakeRandomness = 30;
constexpr float PulseScale = 1.2f;
constexpr float PulseDuration = 0.5f;
constexpr float BarFadeDuration = 0.5f;
constexpr float FlickerLowest = 0.3f; // the glow dips to at most this
constexpr float FlickerPauseMin = 0.4f;
constexpr float FlickerPauseMax = 1.0f;

// A white disc that fades out towards its rim, drawn once for the glow and the emblem.
std::shared_ptr<Sprite> MakeOrbSprite(const SceneObject& object, int size) {
    // Without a UI context or renderer the result is null, and the image is left without a sprite.
    UIContext* ui = UIContext::Of(object);
    IRenderer* renderer = ui ? ui->Renderer() : nullptr;
    if (!renderer) return nullptr;
    ImageData image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    const float centre = (size - 1) / 2.f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x - centre, y - centre) / centre;
            // In a corner d is about 1.41, so 1 - d is negative; the clamp makes it 0, since a
            // negative number to the power 0.6 would give NaN.
            const float a = std::clamp(1 - d, 0.f, 1.f);
            auto* pixel = &image.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = 255;
            // The exponent below 1 keeps the disc bright for longer: halfway out, a = 0.5 gives
            // 0.66 and an alpha of 168 instead of 128.
            pixel[3] = static_cast<std::uint8_t>(std::lround(255 * std::pow(a, 0.6f)));
        }
    }
    auto texture = renderer->CreateTexture(image);
    return texture ? Sprite::Create(std::move(texture)) : nullptr;
}

} // namespace

StartGameUIView::StartGameUIView() : _random(std::random_device{}()) {}

void StartGameUIView::Construct(std::shared_ptr<CommonConfigService> commonConfigService,
                                std::shared_ptr<PlayerPrefs> playerPrefs) {
    _commonConfigService = std::move(commonConfigService);
    _playerPrefs = std::move(playerPrefs);
    if (progressBar) progressBar->fillAmount = 0;
}

void StartGameUIView::Start() {
    UIView::Start();
    if (versionText) versionText->text = ApplicationInfo::Version();
    // Comes before the config subscription below, because OnConfigUpdated compares the new total
    // with this count.
    ShowDiscoveredElements(_playerPrefs
                               ? _playerPrefs->GetInt(DiscoveredElementsKey, DefaultDiscoveredElements)
                               : DefaultDiscoveredElements);
    // The template leaves the tips panel inactive, and the text is its child, so the panel is what
    // has to be switched on.
    if (splashTooltipsText)
        if (SceneObject* parent = splashTooltipsText->Object().Parent()) parent->SetActive(true);
    Tasks().Start(ShowTooltips(), "start screen tips");
    Tasks().Start(RunBubbleAnimation(), "start screen counter shake");
    if (_commonConfigService)
        _configSubscription = _commonConfigService->OnConfigUpdated.Subscribe([this] { OnConfigUpdated(); });
}

void StartGameUIView::OnDestroy() {
    _configSubscription.Unsubscribe();
    _cancellationTokenSource.Cancel();
    UIView::OnDestroy();
}

Task<> StartGameUIView::Show() {
    return CompletedTask();
}

Task<> StartGameUIView::Hide() {
    // The source is not renewed, and only Start launches the tips and the shake, so a later Show
    // doesn't bring them back.
    _cancellationTokenSource.Cancel();
    return UIView::Hide();
}

// Runs from 0 to 1 like its input but lags in between: 0.5 gives 0.65 / 1.72, about 0.38, so the
// screen brightens slowly at first.
float StartGameUIView::GetExponentialProgress(float progress) {
    return static_cast<float>((std::exp(progress) - 1) / (std::numbers::e - 1));
}

void StartGameUIView::Report(std::string value) {
    if (progressText) progressText->text = std::move(value);
}

void StartGameUIView::ApplyProgress(float value) {
    if (progressBar) progressBar->fillAmount = value;
    // The cast cuts off the fraction, so 0.999 shows 99 and not 100.
    if (progressValue) progressValue->text = std::to_string(static_cast<int>(value * 100));
    const float e = GetExponentialProgress(value);
    // At 0.5, e is about 0.38: the overlay keeps an alpha of 0.62 and the glow has 0.38. At 1 the
    // overlay is clear and the glow full, the state the flicker returns to.
    if (overlay) overlay->color = Color::Black().WithAlpha(1 - e);
    if (lightingCanvasGroup) lightingCanvasGroup->alpha = e;
    // The emblem stays at 0.1, the alpha it is built with, until the curve passes that at a value
    // of about 0.16.
    if (stuffImage) stuffImage->color = Color::White().WithAlpha(std::max(0.1f, e));
}

Task<> StartGameUIView::ReportProgress(float progress, std::string text) {
    Report(LoadingText + text);
    Image* bar = progressBar.Get();
    if (!bar) co_return;
    // Starts from the fill the bar has now, so a call with 0.4 after one that ended at 0.2 moves
    // it from 0.2 to 0.4.
    auto tween = SceneTweens::To<float>(
        SceneTweens::Require(Object()), *bar, bar, [bar] { return bar->fillAmount; },
        [this](float x) { ApplyProgress(x); }, progress, ProgressDuration);
    co_await tween.AwaitCompletion();
}

void StartGameUIView::ShowAnimations(CancellationToken cancellationToken) {
    Report(TapToContinueText);
    auto& tweens = SceneTweens::Require(Object());
    if (progressBarCanvasGroup) UITweens::Fade(tweens, *progressBarCanvasGroup, 0, BarFadeDuration);
    if (progressText) {
        // Swings between the present scale and 1.2, half a second each way, until the linked token
        // is cancelled.
        RectTransformTweens::Scale(tweens, progressText->Transform(), PulseScale, PulseDuration)
            .SetLoops(-1, LoopType::Yoyo)
            .SetLink(_cancellationTokenSource.Token());
    }
    Tasks().Start(StartFlickering(std::move(cancellationToken)), "start screen flicker");
}

// Not a coroutine, so a missing button throws at the call itself and not when the task is awaited.
Task<> StartGameUIView::WaitButton() {
    if (!continueButton) throw std::runtime_error("The start screen has no continue button");
    // The source lives in the listener: a button destroyed before its tap cancels the wait.
    CompletionSource<> tapped;
    auto task = tapped.GetTask();
    // One tap is enough, so the listener removes itself, and does so last because that may destroy
    // the closure holding the source.
    _continueTap = continueButton->onClick.AddListener([this, tapped]() mutable {
        tapped.TrySetResult();
        _continueTap.Unsubscribe();
    });
    return task;
}

Task<> StartGameUIView::ShowTooltips() {
    const CancellationToken token = _cancellationTokenSource.Token();
    // Cancellation is the normal end of the tips and goes unlogged; an empty list is reported by
    // the second handler.
    try {
        if (tooltips.empty()) throw std::out_of_range("there are no tips to show");
        // Any phrase but the last may come first; then they follow in list order.
        const int count = static_cast<int>(tooltips.size());
        // Six tips give 0 to 4. A single tip would make the upper bound -1, which max raises to 0,
        // as the distribution needs a bound not below its lower one.
        std::uniform_int_distribution<int> firstIndex(0, std::max(0, count - 2));
        std::size_t index = static_cast<std::size_t>(firstIndex(_random));
        while (true) {
            if (splashTooltipsText) splashTooltipsText->text = tooltips[index];
            co_await Delay(TooltipDelay / 1000.0, token);
            // The list is public and may be emptied during the wait; the modulo below would then
            // divide by zero.
            if (tooltips.empty()) co_return;
            index = (index + 1) % tooltips.size();
        }
    } catch (const OperationCanceledException&) {
    } catch (const std::exception& e) {
        Log::Error("ShowTooltips Error: {}", e.what());
    }
}

Task<> StartGameUIView::RunBubbleAnimation() {
    const CancellationToken token = _cancellationTokenSource.Token();
    co_await Delay(BubbleDelay, token);
    // Looked up after the wait, since the container may have gone in the meantime.
    if (!dicoveredElementsContainer) co_return;
    RectTransformTweens::ShakeScale(SceneTweens::Require(Object()), dicoveredElementsContainer->Transform(),
                                    ShakeDuration, ShakeStrength, ShakeVibrato, ShakeRandomness, true)
        .SetLoops(-1, LoopType::Incremental)
        .SetEase(Ease::InCubic)
        .SetLink(token);
}

Task<> StartGameUIView::StartFlickering(CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        // Fetched anew in every round, because the objects may go away during the waits; either
        // one missing ends the flicker.
        CanvasGroup* glow = lightingCanvasGroup.Get();
        Image* dark = overlay.Get();
        if (!glow || !dark) co_return;
        auto& tweens = SceneTweens::Require(Object());
        // Glow and overlay move in opposition: v = 0.2 fades the glow to 0.2 and the black overlay
        // to 0.8.
        const float v = std::uniform_real_distribution<float>(0, FlickerLowest)(_random);

        auto dim = UITweens::Fade(tweens, *glow, v, FlickerDuration);
        dim.SetEase(Ease::Flash).SetLink(token);
        auto darken = UITweens::Fade(tweens, *dark, 1 - v, FlickerDuration);
        darken.SetEase(Ease::Flash).SetLink(token);
        // Both fades are already running side by side, so awaiting them in turn takes one
        // duration, not two.
        co_await dim.AwaitCompletion();
        co_await darken.AwaitCompletion();
        // Without this check, a token cancelled during the dimming would still be followed by a
        // new pair of fades.
        if (token.IsCancellationRequested()) co_return;

        auto brighten = UITweens::Fade(tweens, *glow, 1, FlickerDuration);
        brighten.SetEase(Ease::Flash).SetLink(token);
        auto lighten = UITweens::Fade(tweens, *dark, 0, FlickerDuration);
        lighten.SetEase(Ease::Flash).SetLink(token);
        co_await brighten.AwaitCompletion();
        co_await lighten.AwaitCompletion();

        const float pause = std::uniform_real_distribution<float>(FlickerPauseMin, FlickerPauseMax)(_random);
        co_await Delay(pause, token);
    }
}

// Text and field change together, so the count-up can read the field as the number on screen.
void StartGameUIView::ShowDiscoveredElements(int count) {
    _discoveredElements = count;
    if (discoveredElementsText) discoveredElementsText->text = std::to_string(count);
}

void StartGameUIView::OnConfigUpdated() {
    try {
        const auto& stats = _commonConfigService->GlobalStats();
        // The counter only goes up: with no stats, or a total no higher than the number shown, it
        // stays. From 225067 to 225567 it counts 500 up.
        if (!stats || _discoveredElements >= stats->elements_total) return;
        const int total = stats->elements_total;
        auto& tweens = SceneTweens::Require(Object());
        // The tween works in float while the field is an int, so its values are rounded; the count
        // begins at the number shown at that moment.
        auto countUp = SceneTweens::To<float>(
            tweens, *this, &_discoveredElements, [this] { return static_cast<float>(_discoveredElements); },
            [this](float value) { ShowDiscoveredElements(static_cast<int>(std::lround(value))); },
            static_cast<float>(total), CountUpDuration);
        // Sets the exact integer at the end, as a float holds every whole number only up to
        // 16,777,216. The total is stored only here, so a count-up that doesn't complete leaves
        // the old stored count.
        countUp.SetEase(Ease::InOutCubic).OnComplete([this, total] {
            ShowDiscoveredElements(total);
            if (_playerPrefs) _playerPrefs->SetInt(DiscoveredElementsKey, total);
        });
    } catch (const std::exception& e) {
        Log::Error("The discovered-element counter could not count up: {}", e.what());
    }
}

std::vector<std::string> StartGameUIView::DefaultTooltips() {
    return {
        "Put two elements into the machine and see what they make.",
        "Energy refills by itself while you take a break.",
        "Pin the elements you use most so they are always at hand.",
        "A hint shows the parents of an element you are looking for.",
        "Somebody had to be the first to find every element. Why not you?",
        "Long-press an element to learn more about it.",
    };
}

Template StartGameUIView::MakeTemplate() {
    return [](RectTransform* parent, DiContainer& container) -> SceneObject* {
        auto& root = TemplateKit::Root(parent, "StartGameUIView");
        root.Transform().StretchToParent();
        root.AddComponent<CanvasGroup>();
        auto& view = root.AddComponent<StartGameUIView>();
        view.tooltips = DefaultTooltips();

        TemplateKit::Fill(TemplateKit::Stretched(root, "Background"), Background);

        auto& lighting = TemplateKit::Anchored(root, "Lighting", {0.5f, 0.5f}, {0, 260}, {1400, 1400});
        view.lightingCanvasGroup = &lighting.AddComponent<CanvasGroup>();
        auto& glow = TemplateKit::Fill(lighting, Glow);
        glow.sprite = MakeOrbSprite(root, 256);

        auto& stuff = TemplateKit::Anchored(root, "Stuff", {0.5f, 0.5f}, {0, 260}, {520, 520});
        view.stuffImage = &TemplateKit::Fill(stuff, Color::White().WithAlpha(0.1f));
        view.stuffImage->sprite = MakeOrbSprite(root, 256);

        // Opaque black at first; ApplyProgress thins it out as the bar fills.
        view.overlay = &TemplateKit::Fill(TemplateKit::Stretched(root, "Overlay"), Color::Black());

        auto& counter = TemplateKit::Anchored(root, "DiscoveredElements", {0.5f, 1}, {0, -260}, {760, 200});
        view.dicoveredElementsContainer = &counter;
        TemplateKit::Fill(counter, Theme::Panel.WithAlpha(0.85f));
        TemplateKit::Label(TemplateKit::Row(counter, "Label", 20, 60), "Elements discovered worldwide",
                           Theme::SmallSize, Theme::TextDim);
        view.discoveredElementsText =
            &TemplateKit::Label(TemplateKit::Row(counter, "Count", 80, 100), "", 80, Theme::Accent);

        auto& tips = TemplateKit::Anchored(root, "Tooltips", {0.5f, 0}, {0, 520}, {940, 200});
        tips.SetActive(false);
        view.splashTooltipsText =
            &TemplateKit::Label(TemplateKit::Stretched(tips, "Text"), "", Theme::BodySize, Theme::Text);

        view.progressText =
            &TemplateKit::Label(TemplateKit::Anchored(root, "ProgressText", {0.5f, 0}, {0, 380}, {940, 80}),
                                "", Theme::BodySize, Theme::Text);

        auto& bar = TemplateKit::Anchored(root, "ProgressBar", {0.5f, 0}, {0, 260}, {900, 60});
        view.progressBarCanvasGroup = &bar.AddComponent<CanvasGroup>();
        TemplateKit::Fill(bar, BarBack);
        auto& fill = TemplateKit::Fill(TemplateKit::Stretched(bar, "Fill", 6), Theme::Accent);
        fill.type = Image::Type::Filled;
        fill.fillMethod = Image::FillMethod::Horizontal;
        fill.fillOrigin = Image::OriginLeft;
        view.progressBar = &fill;
        view.progressValue =
            &TemplateKit::Label(TemplateKit::Stretched(bar, "Value"), "0", Theme::SmallSize, Color::White());

        view.versionText =
            &TemplateKit::Label(TemplateKit::Anchored(root, "Version", {1, 0}, {-30, 30}, {300, 50}), "",
                                Theme::SmallSize, Theme::TextDim, TextAnchor::LowerRight);
        view.versionText->Transform().pivot = {1, 0};

        // A tap anywhere continues.
        auto& tapArea = TemplateKit::Stretched(root, "ContinueButton");
        TemplateKit::Fill(tapArea, Color::Clear(), true);
        view.continueButton = &tapArea.AddComponent<Button>();
        view.continueButton->transition = Selectable::Transition::None;

        // Comes after progressBar is set, because Construct empties the bar only when it is there.
        view.Construct(container.Resolve<CommonConfigService>(), container.Resolve<PlayerPrefs>());
        return &root;
    };
}
