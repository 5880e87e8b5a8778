#pragma once
// The start screen: the loading steps' progress bar and texts, rotating tips, the world's
// discovered-element counter that counts up when the common configuration arrives, and the
// "Tap to continue" state that waits for the player once loading is done. Visible from the scene's
// start; its own animations end when it hides.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Core/Views/UIView.h"
#include "Platform/Di/Template.h"
#include "Platform/Events/Event.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "Service/Config/CommonConfigService.h"

namespace Platform {
class Button;
class CanvasGroup;
class Image;
class PlayerPrefs;
class SceneObject;
class Text;
} // namespace Platform

class CommonConfigService;

class StartGameUIView : public UIView {
public:
    // The stored count is the common configuration's, under its key.
    static constexpr std::string_view DiscoveredElementsKey = CommonConfigService::DiscoveredElementsKey;
    static constexpr const char* TapToContinueText = "Tap to continue";
    static constexpr const char* LoadingText = "Loading: ";
    static constexpr int DefaultDiscoveredElements = 225067;
    static constexpr float FlickerDuration = 0.5f;
    static constexpr int TooltipDelay = 4000; // milliseconds
    static constexpr float ProgressDuration = 0.6f;
    static constexpr float CountUpDuration = 1.5f;

    // Set by the template.
    Platform::ObjectRef<Platform::Button> continueButton;
    Platform::ObjectRef<Platform::CanvasGroup> progressBarCanvasGroup;
    Platform::ObjectRef<Platform::Text> progressValue;
    Platform::ObjectRef<Platform::Text> progressText;
    Platform::ObjectRef<Platform::Image> progressBar;
    Platform::ObjectRef<Platform::CanvasGroup> lightingCanvasGroup;
    Platform::ObjectRef<Platform::Image> overlay;
    Platform::ObjectRef<Platform::Image> stuffImage;
    Platform::ObjectRef<Platform::Text> splashTooltipsText;
    std::vector<std::string> tooltips;
    Platform::ObjectRef<Platform::SceneObject> dicoveredElementsContainer;
    Platform::ObjectRef<Platform::Text> discoveredElementsText;
    Platform::ObjectRef<Platform::Text> versionText;

    StartGameUIView();
    // Also empties the bar.
    void Construct(std::shared_ptr<CommonConfigService> commonConfigService,
                   std::shared_ptr<Platform::PlayerPrefs> playerPrefs);

    // Shows "Loading: " + text and moves the bar to `progress` over 0.6 s, brightening the screen
    // along an exponential curve; completes when the bar arrives.
    Platform::Task<> ReportProgress(float progress, std::string text);
    // A progress text of a step's own (the element catalogue's, say).
    void Report(std::string value);
    // The waiting state: "Tap to continue" pulsing, the bar faded out, the screen flickering until
    // the token is cancelled.
    void ShowAnimations(Platform::CancellationToken cancellationToken);
    // Completes on the next tap of the continue button.
    Platform::Task<> WaitButton();

    Platform::Task<> ShowTooltips();
    Platform::Task<> RunBubbleAnimation();
    Platform::Task<> StartFlickering(Platform::CancellationToken cancellationToken);

    // (e^progress - 1) / (e - 1).
    static float GetExponentialProgress(float progress);

    // Visible from the start: nothing to do.
    Platform::Task<> Show() override;
    // Ends the view's own animations, then fades out.
    Platform::Task<> Hide() override;

    // The count the counter shows.
    int DiscoveredElements() const { return _discoveredElements; }
    // Restarts the random source of tips and flicker, for tests.
    void SetRandomSeed(std::uint32_t seed) { _random.seed(seed); }

    // Builds the start screen under `parent` (the root canvas's content parent) and injects it.
    static Platform::Template MakeTemplate();
    static std::vector<std::string> DefaultTooltips();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ApplyProgress(float value);
    void OnConfigUpdated();
    void ShowDiscoveredElements(int count);
    std::shared_ptr<CommonConfigService> _commonConfigService;
    std::shared_ptr<Platform::PlayerPrefs> _playerPrefs;
    Platform::CancellationTokenSource _cancellationTokenSource;
    int _discoveredElements = DefaultDiscoveredElements;
    std::mt19937 _random;
    Platform::Subscription _configSubscription;
    Platform::Subscription _continueTap;
};
