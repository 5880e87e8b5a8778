/*
 * Builds the toast of a progress achievement, with an icon and a row of stars at the top right.
 * The template creates the stars and stores them in the view; ShowStars later switches them on or
 * off to match the rank.
 */
#include "Core/UI/Notifications/ProgressAchievementNotificationView.h"

#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Image.h"

using namespace Platform;

// Ranks count from 0: rank 2 switches on stars 0, 1 and 2, and a negative rank hides them all. The
// index is cast to int because an unsigned comparison would turn a negative rank into a huge
// number.
void ProgressAchievementNotificationView::ShowStars(int currentRang) {
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->Object().SetActive(currentRang >= static_cast<int>(i));
}

Template ProgressAchievementNotificationView::MakeTemplate() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        auto& view =
            MakeToast<ProgressAchievementNotificationView>(parent, "ProgressAchievementNotification", true);
        view.soundType = GeneralSoundTypes::AchievementGranted;
        view.icon = &AddIcon(view.Object());
        auto& row =
            TemplateKit::Anchored(view.Object(), "Stars", {1, 1}, {-Theme::Margin, -24}, {5 * 44, 40});
        row.Transform().pivot = {1, 1};
        for (int i = 0; i < StarCount; ++i) {
            auto& star = TemplateKit::Anchored(row, "Star" + std::to_string(i), {0, 0.5f}, {i * 44.f + 20, 0},
                                               {36, 36});
            // A square turned by 45 degrees shows as a diamond. The stars stand 44 apart, so star
            // 2 is placed at 2 * 44 + 20 = 108.
            star.Transform().localRotation = 45;
            view.stars.emplace_back(&TemplateKit::Fill(star, Theme::StarLit));
        }
        return &view.Object();
    };
}
