#pragma once
// Walkthrough step: tap an element's tile of the recently used panel twice. The tile is lifted above
// the dimming with a tapping finger under it and bounces; each tap still puts the element into the
// machine. Afterwards the tile is back on its page with its own tap.
#include <memory>
#include <vector>

#include "Core/UI/Tutorial/ArrowView.h"
#include "Core/UI/Tutorial/FingerView.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/CompletionSource.h"
#include "Platform/Tasks/Task.h"
#include "Service/Elements/Element.h"

class FlexElementPanelView;
class PreparingDeskView;
class TutorialContentView;

class AddElementTutorialStep {
public:
    static constexpr int StepLimit = 2;
    static constexpr float FingerScale = 1.2f;
    static constexpr float FingerDrop = 450;

    AddElementTutorialStep(FlexElementPanelView* flexElementPanelView, PreparingDeskView* preparingDeskView,
                           std::shared_ptr<ArrowView::Factory> arrowViewFactory,
                           std::shared_ptr<FingerView::Factory> fingerViewFactory);

    // Ends after StepLimit taps on the tiles together; a cancelled token ends it at once.
    Platform::Task<> Run(std::vector<std::shared_ptr<Element>> paramElems,
                         Platform::ObjectRef<TutorialContentView> content, Platform::CancellationToken token);

private:
    Platform::ObjectRef<FlexElementPanelView> _flexElementPanelView;
    Platform::ObjectRef<PreparingDeskView> _preparingDeskView;
    std::shared_ptr<ArrowView::Factory> _arrowViewFactory;
    std::shared_ptr<FingerView::Factory> _fingerViewFactory;
    int _step = 0;
    Platform::CompletionSource<> _completion;
};
