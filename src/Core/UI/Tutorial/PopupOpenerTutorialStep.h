#pragma once
// Walkthrough step: tap a button of the main screen. The button is lifted above the dimming with an
// arrow and does what it always does when tapped; then it goes back, last among its siblings.
#include <functional>
#include <memory>

#include "Core/UI/Tutorial/ArrowView.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

namespace Platform {
class Button;
}

class TutorialContentView;
struct TutorialScreen;

class PopupOpenerTutorialStep {
public:
    using ButtonGetter = std::function<Platform::Button*(const TutorialScreen&)>;

    PopupOpenerTutorialStep(std::shared_ptr<TutorialScreen> classicModeUIView,
                            std::shared_ptr<ArrowView::Factory> arrowViewFactory);

    Platform::Task<> Run(ButtonGetter buttonGetter, Platform::ObjectRef<TutorialContentView> content,
                         Platform::CancellationToken token);

private:
    std::shared_ptr<TutorialScreen> _classicModeUIView;
    std::shared_ptr<ArrowView::Factory> _arrowViewFactory;
};
