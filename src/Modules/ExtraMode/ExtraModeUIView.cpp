/*
 * Builds the view as a full-size panel with a title and a bottom button, and leaves it inactive
 * for Show to activate.
 */
#include "Modules/ExtraMode/ExtraModeUIView.h"

#include "Core/UI/Popup/PopupTemplate.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/UI/CanvasGroup.h"

using namespace Platform;

Template ExtraModeUIView::MakeTemplate() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        auto& root = TemplateKit::Root(parent, "ExtraModeUIView");
        root.Transform().StretchToParent();
        // Needed by the fade in UIView, which throws when the object has no canvas group.
        root.AddComponent<CanvasGroup>();
        auto& view = root.AddComponent<ExtraModeUIView>();
        TemplateKit::Fill(TemplateKit::Stretched(root, "Background"), Theme::Panel, true);
        TemplateKit::Label(TemplateKit::Row(root, "Title", 160, 120, Theme::Margin, Theme::Margin), TitleText,
                           Theme::TitleSize, Theme::Accent);
        // The controller attaches its listener through this reference and skips that when it is
        // empty.
        view.closeButton =
            PopupTemplate::AddBottomButton(root, "CloseButton", CloseText).GetComponent<Button>();
        root.SetActive(false);
        return &root;
    };
}
