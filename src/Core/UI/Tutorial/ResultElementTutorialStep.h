#pragma once
// Walkthrough step: look at the result. The machine with its result card and the result's tile in
// the recently used panel are lifted above the dimming with an arrow each; the text box's button
// ends the step, which closes the card and puts the machine back on the main screen.
#include <functional>
#include <memory>

#include "Core/UI/Tutorial/ArrowView.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/CompletionSource.h"
#include "Platform/Tasks/Task.h"
#include "Service/Elements/Element.h"

class FlexElementPanelView;
class PreparingDeskView;
class TutorialContentView;
struct TutorialScreen;

class ResultElementTutorialStep {
public:
    ResultElementTutorialStep(PreparingDeskView* preparingDeskView,
                              std::shared_ptr<ArrowView::Factory> arrowViewFactory,
                              std::shared_ptr<TutorialScreen> classicModeUIView,
                              FlexElementPanelView* flexElementPanelView);

    Platform::Task<> Run(std::shared_ptr<Element> paramElement,
                         Platform::ObjectRef<TutorialContentView> content, Platform::CancellationToken token);

private:
    Platform::ObjectRef<PreparingDeskView> _preparingDeskView;
    std::shared_ptr<ArrowView::Factory> _arrowViewFactory;
    std::shared_ptr<TutorialScreen> _classicModeUIView;
    Platform::ObjectRef<FlexElementPanelView> _flexElementPanelView;
    Platform::CompletionSource<> _completion;
};
