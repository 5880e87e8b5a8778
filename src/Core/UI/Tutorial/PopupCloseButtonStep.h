#pragma once
// Walkthrough step: close a popup. After a pause the text box reads "Close Popup" and moves; the
// popup's close button is lifted above the dimming with an arrow and closes the popup as usual.
#include <memory>

#include "Core/UI/Tutorial/ArrowView.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

class BasePopup;
class TutorialContentView;

class PopupCloseButtonStep {
public:
    static constexpr const char* CloseText = "Close Popup";

    explicit PopupCloseButtonStep(std::shared_ptr<ArrowView::Factory> arrowViewFactory);

    // viewPos: the text box's anchored Y; delay: milliseconds before anything is shown.
    Platform::Task<> Run(Platform::ObjectRef<BasePopup> basePopup,
                         Platform::ObjectRef<TutorialContentView> content, int viewPos, int delay,
                         Platform::CancellationToken token);

private:
    std::shared_ptr<ArrowView::Factory> _arrowViewFactory;
};
