#pragma once
// Walkthrough step: run the machine. Lifts the machine above the dimming, points at its prepare
// button and hands back the element of the next combination; a combination that gives nothing
// ends the step as cancelled. The machine stays lifted for the next step.
#include <memory>

#include "Core/UI/Tutorial/ArrowView.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/CompletionSource.h"
#include "Platform/Tasks/Task.h"
#include "Service/Elements/Element.h"

namespace Platform {
class SignalBus;
}

class PreparingDeskView;
class TutorialContentView;

class RunMachineTutorialStep {
public:
    // How long the next result card stays: the next step closes it.
    static constexpr int ResultDelay = 100000;

    RunMachineTutorialStep(PreparingDeskView* preparingDeskView,
                           std::shared_ptr<ArrowView::Factory> arrowViewFactory,
                           std::shared_ptr<Platform::SignalBus> signalBus);

    Platform::Task<std::shared_ptr<Element>> Run(Platform::ObjectRef<TutorialContentView> content,
                                                 Platform::CancellationToken token);

private:
    Platform::ObjectRef<PreparingDeskView> _preparingDeskView;
    std::shared_ptr<ArrowView::Factory> _arrowViewFactory;
    std::shared_ptr<Platform::SignalBus> _signalBus;
    Platform::CompletionSource<std::shared_ptr<Element>> _completion;
    Platform::Subscription _mergeSubscription;
    Platform::Subscription _prepareEnded;
};
