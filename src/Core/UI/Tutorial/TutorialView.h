#pragma once
// The first-launch walkthrough: an overlay over everything that dims the screen, lifts one target at
// a time above the dimming, points at it and explains it in a text box, and waits until the player
// does what the text asks. Nine scripted steps; the skip button ends it at any step but the last.
//
// One overlay serves one run: the container makes a new one under the root canvas for every
// resolution, Run activates it, and Run destroys it after the fade-out. Failures inside the steps
// never reach Run's caller: a skip or a combination that gives nothing ends the run quietly, any other
// failure goes to the crash reporter; either way the run is not logged as finished.
#include <memory>
#include <string>

#include "Core/UI/Tutorial/ArrowView.h"
#include "Platform/Di/Lazy.h"
#include "Platform/Di/Template.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

namespace Platform {
class Button;
class CanvasGroup;
class DiContainer;
class Image;
namespace Firebase {
class Analytics;
class Crashlytics;
} // namespace Firebase
} // namespace Platform

class AddElementTutorialStep;
class ElementInfoTutorial;
class IElementService;
class IUserService;
class PopupCloseButtonStep;
class PopupOpenerTutorialStep;
class PreparingDeskView;
class ResultElementTutorialStep;
class RootCanvas;
class RunMachineTutorialStep;
class TutorialContentView;
struct TutorialScreen;

class TutorialView : public Platform::Component {
public:
    static constexpr float ShadowAlpha = 0.96f;
    static constexpr float StartAlpha = 0.8f; // the machine shows through while Air goes into it
    static constexpr float FadeDuration = 0.5f;
    static constexpr int ResultWait = 3000; // milliseconds of the collection's first look

    static constexpr const char* Text1 =
        "You can add elements by <b>TAPPING</b> on them. And elements can be mixed with themselves - no "
        "limits here. Add double Air to the machine and see where it goes!";
    static constexpr const char* Text2 = "Tap button to launch the Machine!";
    static constexpr const char* Text3 = "You successfully created a new element!";
    static constexpr const char* Text4 = "Go to your elements collection";
    static constexpr const char* Text5 = "You can see all the elements you\u2019ve ever created here.";
    static constexpr const char* Text6 = "Tap on row to see element information.";
    static constexpr const char* Text7 = "Here you can find all the information about the element.";
    static constexpr const char* Text8 =
        "Tap Add icon to add any element from collection to your working table.";
    static constexpr const char* Text9 = "Elements creation uses energy. Energy is restored over time or by "
                                         "completing achievements, leveling up or spending Gold.";

    struct Services {
        std::shared_ptr<IElementService> elementService;
        std::shared_ptr<IUserService> userService;
        std::shared_ptr<Platform::Firebase::Analytics> analytics;
        std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics;
    };

    // Set by the template.
    Platform::ObjectRef<Platform::CanvasGroup> canvasGroup;
    Platform::ObjectRef<TutorialContentView> tutorialContentView;
    Platform::ObjectRef<Platform::Image> shadowImage;
    Platform::ObjectRef<Platform::Button> skipButton;

    void Construct(Services services, Platform::DiContainer& container);

    // Activates the overlay, runs the steps, fades out over 0.5 s and destroys the overlay.
    Platform::Task<> Run();
    // From the start of a run until its script has returned, whichever overlay runs it.
    static bool IsRunning() { return s_isRunning; }
    // The text at once but transparent, then fading in over 0.5 s.
    void ChangeText(const std::string& text);
    // True when the script ran to its end; false when it was skipped, cancelled or failed.
    Platform::Task<bool> RunSteps();
    // The number of the step under way, 1 to 9 while the script runs.
    int Step() const { return _step; }

    // The overlay under `parent` (the root canvas), inactive.
    static Platform::Template MakeTemplate();

protected:
    void OnDestroy() override;

private:
    Platform::Task<> RunScript(Platform::CancellationToken token);
    Platform::Task<> MoveBox(float y);
    void FadeShadow(float alpha);
    void OnSkip();
    // The first active popup of the type at or under the root canvas's popup parent.
    template <class T> T* FindPopup() const;
    // Puts the machine back as the main screen's first child.
    void PutMachineBack();

    static inline bool s_isRunning = false;

    Services _services;
    std::shared_ptr<Platform::Lazy<AddElementTutorialStep>> _addElementTutorialStep;
    std::shared_ptr<Platform::Lazy<RunMachineTutorialStep>> _runMachineTutorialStep;
    std::shared_ptr<Platform::Lazy<ResultElementTutorialStep>> _resultElementTutorialStep;
    std::shared_ptr<Platform::Lazy<PopupOpenerTutorialStep>> _popupOpenerTutorialStep;
    std::shared_ptr<Platform::Lazy<ElementInfoTutorial>> _elementRowTutorial;
    std::shared_ptr<Platform::Lazy<PopupCloseButtonStep>> _popupCloseButtonStep;
    std::shared_ptr<Platform::Lazy<PreparingDeskView>> _preparingDeskView;
    std::shared_ptr<Platform::Lazy<TutorialScreen>> _classicModeUIView;
    std::shared_ptr<Platform::Lazy<RootCanvas>> _rootCanvas;

    std::unique_ptr<Platform::CancellationTokenSource> _cts;
    // Cancels `_cts` when the overlay's tasks end, so the waits of a walkthrough under way end with it.
    Platform::CancellationRegistration _endWithOverlay;
    int _step = 0;
    bool _marksRunning = false;
    Platform::Subscription _skip;
};
