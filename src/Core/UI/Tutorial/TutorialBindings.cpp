/*
 * Tells the container how to build the walkthrough's overlay, steps, pointer factories and replay
 * action. The factories run on resolution, so the screen, desk, panel, canvas and signal bus they
 * ask for need to be bound by then, not before this call. The two pointer factories are shared as
 * singles, while the steps are bound without AsSingle. Views reach the steps as plain pointers,
 * and shared services as shared pointers.
 */
#include "Core/UI/Tutorial/TutorialBindings.h"

#include "Core/UI/FlexElements/FlexElementPanelView.h"
#include "Core/UI/PreparingDesk/PreparingDeskView.h"
#include "Core/UI/Settings/TutorialReplay.h"
#include "Core/UI/Tutorial/AddElementTutorialStep.h"
#include "Core/UI/Tutorial/ArrowView.h"
#include "Core/UI/Tutorial/ElementInfoTutorial.h"
#include "Core/UI/Tutorial/FingerView.h"
#include "Core/UI/Tutorial/PopupCloseButtonStep.h"
#include "Core/UI/Tutorial/PopupOpenerTutorialStep.h"
#include "Core/UI/Tutorial/ResultElementTutorialStep.h"
#include "Core/UI/Tutorial/RunMachineTutorialStep.h"
#include "Core/UI/Tutorial/TutorialScreen.h"
#include "Core/UI/Tutorial/TutorialView.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Di/SignalBus.h"

using namespace Platform;

void BindTutorial(DiContainer& container) {
    // One factory serves all the steps that point with an arrow; it keeps the container's address
    // and uses it for each arrow it creates.
    container.Bind<ArrowView::Factory>()
        .FromFactory(
            [](DiContainer& c) { return std::make_shared<ArrowView::Factory>(c, ArrowView::MakeTemplate()); })
        .AsSingle();
    container.Bind<FingerView::Factory>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<FingerView::Factory>(c, FingerView::MakeTemplate());
        })
        .AsSingle();
    // The template is made at once, but its parent is looked up by the lambda when an overlay is
    // resolved.
    container.Bind<TutorialView>().FromTemplate(
        TutorialView::MakeTemplate(), [](DiContainer& c) { return &c.Resolve<RootCanvas>()->Transform(); });

    container.Bind<AddElementTutorialStep>().FromFactory([](DiContainer& c) {
        return std::make_shared<AddElementTutorialStep>(
            c.Resolve<FlexElementPanelView>().get(), c.Resolve<PreparingDeskView>().get(),
            c.Resolve<ArrowView::Factory>(), c.Resolve<FingerView::Factory>());
    });
    // The step stores the desk as an ObjectRef, so it does not own it and has to cope with the
    // desk being gone.
    container.Bind<RunMachineTutorialStep>().FromFactory([](DiContainer& c) {
        return std::make_shared<RunMachineTutorialStep>(
            c.Resolve<PreparingDeskView>().get(), c.Resolve<ArrowView::Factory>(), c.Resolve<SignalBus>());
    });
    // The step shares ownership of the screen, because its cleanup asks the screen for the view to
    // which the desk returns.
    container.Bind<ResultElementTutorialStep>().FromFactory([](DiContainer& c) {
        return std::make_shared<ResultElementTutorialStep>(
            c.Resolve<PreparingDeskView>().get(), c.Resolve<ArrowView::Factory>(),
            c.Resolve<TutorialScreen>(), c.Resolve<FlexElementPanelView>().get());
    });
    container.Bind<PopupOpenerTutorialStep>().FromFactory([](DiContainer& c) {
        return std::make_shared<PopupOpenerTutorialStep>(c.Resolve<TutorialScreen>(),
                                                         c.Resolve<ArrowView::Factory>());
    });
    container.Bind<ElementInfoTutorial>().FromFactory([](DiContainer& c) {
        return std::make_shared<ElementInfoTutorial>(c.Resolve<ArrowView::Factory>(),
                                                     c.Resolve<RootCanvas>().get());
    });
    // Needs no views here: the popup and the text box are handed to Run.
    container.Bind<PopupCloseButtonStep>().FromFactory([](DiContainer& c) {
        return std::make_shared<PopupCloseButtonStep>(c.Resolve<ArrowView::Factory>());
    });

    // Each replay runs on a fresh overlay, not awaited: its failures stay inside the walkthrough.
    container.Bind<TutorialReplay>().FromFactory([](DiContainer& c) {
        // Captured by address, so the container must outlive each TutorialReplay made here.
        auto container = &c;
        return std::make_shared<TutorialReplay>(TutorialReplay{[container] {
            // Resolving inside the action, and not when the action is built, is what gives each
            // replay its own overlay.
            if (auto overlay = container->Resolve<TutorialView>()) overlay->Run().Forget();
        }});
    });
}
