/*
 * Builds the parts that toasts share, and the plain error toast. MakeToast in the header calls
 * MakeFrame, adds the view component and then calls AddTexts; templates with a picture call
 * AddIcon themselves. The texts start empty, and the service fills them in after the template has
 * run.
 */
#include "Core/UI/Notifications/NotificationView.h"

#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

using namespace Platform;

namespace {

constexpr Vector2 ToastSize{1000, 220};
// Has to match NotificationService::HiddenY. With the pivot at the top and a height of 220, the
// toast's bottom edge rests 30 above the parent's top edge.
constexpr float RestingY = 250; // above the top edge: the slide out ends here too
constexpr float IconSize = 160;

} // namespace

// Without a title object the identity is an empty string.
std::string NotificationView::Id() const {
    return title ? title->text : std::string();
}

SceneObject& NotificationView::MakeFrame(RectTransform* parent, std::string name) {
    auto& root = TemplateKit::Root(parent, std::move(name));
    auto& t = root.Transform();
    t.anchorMin = t.anchorMax = {0.5f, 1};
    t.pivot = {0.5f, 1};
    t.anchoredPosition = {0, RestingY};
    t.sizeDelta = ToastSize;
    TemplateKit::Fill(root, Theme::PanelBorder);
    TemplateKit::Fill(TemplateKit::Stretched(root, "Face", 4), Theme::Toast);
    return root;
}

void NotificationView::AddTexts(SceneObject& root, NotificationView& view, bool withIcon) {
    // The icon has one margin on its left and one on its right, so beside it the texts start at
    // 160 plus two margins.
    const float left = withIcon ? IconSize + 2 * Theme::Margin : Theme::Margin;
    auto& titleObject = TemplateKit::Row(root, "Title", 24, 70, left, Theme::Margin);
    view.title = &TemplateKit::Label(titleObject, "", Theme::BodySize, Theme::Accent, TextAnchor::MiddleLeft);
    auto& subTitleObject = TemplateKit::Row(root, "SubTitle", 100, 100, left, Theme::Margin);
    view.subTitle =
        &TemplateKit::Label(subTitleObject, "", Theme::SmallSize, Theme::Text, TextAnchor::UpperLeft);
}

Image& NotificationView::AddIcon(SceneObject& root) {
    auto& icon = TemplateKit::Anchored(root, "Icon", {0, 0.5f}, {Theme::Margin, 0}, {IconSize, IconSize});
    icon.Transform().pivot = {0, 0.5f};
    auto& image = TemplateKit::Fill(icon, Color::White());
    image.preserveAspect = true;
    return image;
}

Template NotificationView::MakeTemplate() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        auto& view = MakeToast<NotificationView>(parent, "ErrorNotification", false);
        view.soundType = GeneralSoundTypes::PrepareButtonFail;
        // This Image is the root's fill from MakeFrame, so the error colour replaces the border
        // colour while the face keeps its own.
        view.Object().GetComponent<Image>()->color = Theme::Error;
        return &view.Object();
    };
}
