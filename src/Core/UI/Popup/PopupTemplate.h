#pragma once
// The parts every popup template shares: a root covering the popup parent with a canvas group and a
// backdrop that takes the taps meant for what lies beneath, a centred panel, and the spinner overlay.
#include <string>

#include "Platform/Math/Vector2.h"

namespace Platform {
class RectTransform;
class SceneObject;
} // namespace Platform

class BasePopup;

class PopupTemplate {
public:
    static constexpr Platform::Vector2 DefaultPanelSize{900, 700};

    // The root object "<name>" with its canvas group and the backdrop "Backdrop".
    static Platform::SceneObject& MakeRoot(Platform::RectTransform* parent, std::string name);
    // The centred panel "Panel" with a border.
    static Platform::SceneObject& MakePanel(Platform::SceneObject& root,
                                            Platform::Vector2 size = DefaultPanelSize);
    // A title row at the top of the panel and a message filling the middle.
    static void AddTitle(Platform::SceneObject& panel, std::string title);
    static void AddMessage(Platform::SceneObject& panel, std::string message);
    // A button at the bottom of the panel; returns its object.
    static Platform::SceneObject& AddBottomButton(Platform::SceneObject& panel, std::string name,
                                                  std::string caption);
    // The overlay "Overlay" covering `parent` and its spinner "Overlay/Spinner", both hidden.
    struct Overlay {
        Platform::SceneObject& overlay;
        Platform::SceneObject& spinner;
    };
    static Overlay MakeOverlay(Platform::SceneObject& parent);
    // The overlay and spinner of MakeOverlay, wired to the popup.
    static void AddSpinner(Platform::SceneObject& root, BasePopup& popup);
};
