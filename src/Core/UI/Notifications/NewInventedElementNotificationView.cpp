/*
 * Builds the new-element toast: the common frame with an icon, a stay of 3 and an Open button at
 * the lower right. The template only creates and places the parts; the service later fills in the
 * texts and the picture and listens to the button.
 */
#include "Core/UI/Notifications/NewInventedElementNotificationView.h"

#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"

using namespace Platform;

namespace {

constexpr float OpenButtonWidth = 200;

} // namespace

Template NewInventedElementNotificationView::MakeTemplate() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        auto& view =
            MakeToast<NewInventedElementNotificationView>(parent, "NewInventedElementNotification", true);
        view.soundType = GeneralSoundTypes::ElementCreated;
        view.notificationDuration = 3;
        view.icon = &AddIcon(view.Object());
        // The second line leaves room for the button below its right end.
        view.subTitle->Transform().SetOffsets(
            view.subTitle->Transform().offsetMin(),
            {-(OpenButtonWidth + 2 * Theme::Margin), view.subTitle->Transform().offsetMax().y});
        // The button ends one margin from the right edge. With its width of 200, the second line,
        // which stops at 200 plus two margins, keeps a gap of one margin to it.
        auto& open = TemplateKit::Anchored(view.Object(), "OpenButton", {1, 0}, {-Theme::Margin, 24},
                                           {OpenButtonWidth, 70});
        open.Transform().pivot = {1, 0};
        view.openButton = &TemplateKit::MakeButton(open, Theme::ButtonFace, "Open", Theme::SmallSize);
        return &view.Object();
    };
}
