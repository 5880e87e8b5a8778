/*
 * Assembles the object trees that popup templates share, using TemplateKit for placement and Theme
 * for colours and sizes. MakeRoot comes first, and the panel and spinner overlay hang from its
 * result; title, message and button go into the panel. The offsets of message and button depend on
 * each other, so change them together.
 */
#include "Core/UI/Popup/PopupTemplate.h"

#include "Core/UI/Popup/BasePopup.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"

using namespace Platform;

SceneObject& PopupTemplate::MakeRoot(RectTransform* parent, std::string name) {
    auto& root = TemplateKit::Root(parent, std::move(name));
    root.Transform().StretchToParent();
    root.AddComponent<CanvasGroup>();
    TemplateKit::Fill(TemplateKit::Stretched(root, "Backdrop"), Theme::Backdrop, true);
    return root;
}

// The returned panel is the border object itself; the face is its child, inset by 6 so that the
// border colour shows around it.
SceneObject& PopupTemplate::MakePanel(SceneObject& root, Vector2 size) {
    auto& border = TemplateKit::Anchored(root, "Panel", {0.5f, 0.5f}, {0, 0}, size);
    TemplateKit::Fill(border, Theme::PanelBorder, true);
    TemplateKit::Fill(TemplateKit::Stretched(border, "Face", 6), Theme::Panel);
    return border;
}

void PopupTemplate::AddTitle(SceneObject& panel, std::string title) {
    TemplateKit::Label(TemplateKit::Row(panel, "Title", Theme::Margin, 90, Theme::Margin, Theme::Margin),
                       std::move(title), Theme::TitleSize, Theme::Accent);
}

void PopupTemplate::AddMessage(SceneObject& panel, std::string message) {
    auto& body = TemplateKit::Stretched(panel, "Message", Theme::Margin);
    // The button's top edge is at Margin + ButtonHeight, and one more Margin leaves a gap below
    // the message. The upper offset keeps clear of the title row.
    body.Transform().SetOffsets({Theme::Margin, Theme::ButtonHeight + 2 * Theme::Margin},
                                {-Theme::Margin, -(130 + Theme::Margin)});
    TemplateKit::Label(body, std::move(message), Theme::BodySize, Theme::Text);
}

SceneObject& PopupTemplate::AddBottomButton(SceneObject& panel, std::string name, std::string caption) {
    auto& object =
        TemplateKit::Anchored(panel, std::move(name), {0.5f, 0}, {0, Theme::Margin + Theme::ButtonHeight / 2},
                              {420, Theme::ButtonHeight});
    // The y position above is that of the button's centre, so the pivot must be central for its
    // lower edge to sit one Margin above the panel's.
    object.Transform().pivot = {0.5f, 0.5f};
    TemplateKit::MakeButton(object, Theme::ButtonFace, caption);
    return object;
}

PopupTemplate::Overlay PopupTemplate::MakeOverlay(SceneObject& parent) {
    auto& overlay = TemplateKit::Stretched(parent, "Overlay");
    TemplateKit::Fill(overlay, Theme::Backdrop, true);
    auto& spinner = TemplateKit::Anchored(overlay, "Spinner", {0.5f, 0.5f}, {0, 0}, {120, 120});
    TemplateKit::Fill(spinner, Theme::Accent);
    TemplateKit::Fill(TemplateKit::Anchored(spinner, "Notch", {0.5f, 1}, {0, -10}, {24, 40}), Theme::Panel);
    // Each object has its own active flag, so activating the overlay alone leaves the spinner
    // hidden.
    overlay.SetActive(false);
    spinner.SetActive(false);
    return {overlay, spinner};
}

void PopupTemplate::AddSpinner(SceneObject& root, BasePopup& popup) {
    const Overlay made = MakeOverlay(root);
    // Overlay holds references, so these addresses are those of the scene objects and stay valid
    // after the local struct is gone.
    popup.overlayTransform = &made.overlay;
    popup.spinnerTransform = &made.spinner;
}
