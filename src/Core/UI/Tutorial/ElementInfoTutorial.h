#pragma once
// Walkthrough step: tap a button of the collection's first row. The row is lifted above the dimming
// with its other buttons switched off and an arrow at the picked one; after the tap (which does what
// it always does) and a pause the row goes back into its list.
#include <functional>
#include <memory>

#include "Core/UI/Tutorial/ArrowView.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

namespace Platform {
class Button;
}

class CollectionItemView;
class RootCanvas;
class TutorialContentView;

class ElementInfoTutorial {
public:
    using ButtonGetter = std::function<Platform::Button*(CollectionItemView&)>;

    ElementInfoTutorial(std::shared_ptr<ArrowView::Factory> arrowViewFactory, RootCanvas* rootCanvas);

    // delay: seconds waited after the tap.
    Platform::Task<> Run(ButtonGetter btnGetter, Platform::ObjectRef<TutorialContentView> content,
                         double delay, Platform::CancellationToken token);

private:
    std::shared_ptr<ArrowView::Factory> _arrowViewFactory;
    Platform::ObjectRef<RootCanvas> _rootCanvas;
};
