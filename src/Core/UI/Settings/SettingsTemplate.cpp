/*
 * Places the settings pages' rows and full-width buttons by index, each index standing for a fixed
 * distance from the top of the page, and anchors controls to the right edge of a row. No record is
 * kept of the indexes in use, so callers choose ones that don't collide.
 */
#include "Core/UI/Settings/SettingsTemplate.h"

#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"

using namespace Platform;

namespace {

// The gap also comes before the first row: index 0 gives 24, index 1 gives 24 + 144 = 168.
float RowTop(int index) {
    return SettingsTemplate::RowSpacing +
           index * (SettingsTemplate::RowHeight + SettingsTemplate::RowSpacing);
}

} // namespace

SceneObject& SettingsTemplate::Row(SceneObject& page, std::string name, int index,
                                   const std::string& caption) {
    auto& row =
        TemplateKit::Row(page, std::move(name), RowTop(index), RowHeight, Theme::Margin, Theme::Margin);
    if (!caption.empty()) {
        auto& label = TemplateKit::Row(row, "Label", 0, RowHeight, 0, 0);
        // The caption ends at the middle of the row, which leaves the right half to the controls.
        label.Transform().anchorMax = {0.5f, 1};
        TemplateKit::Label(label, caption, Theme::SmallSize + 2, Theme::Text, TextAnchor::MiddleLeft);
    }
    return row;
}

SceneObject& SettingsTemplate::Control(SceneObject& row, std::string name, float right, float width) {
    auto& control = TemplateKit::Anchored(row, std::move(name), {1, 0.5f}, {-right, 0}, {width, RowHeight});
    return control;
}

SceneObject& SettingsTemplate::WideButton(SceneObject& page, std::string name, int index,
                                          const std::string& caption, Color face) {
    auto& button =
        TemplateKit::Row(page, std::move(name), RowTop(index), RowHeight, Theme::Margin, Theme::Margin);
    TemplateKit::MakeButton(button, face, caption, Theme::SmallSize + 4);
    return button;
}
