/*
 * Lays out a tappable cell with a selection mark and keeps the mark in step with a flag that each
 * tap flips. The template fills the references that SetButtonAction relies on, so the action is
 * given after the cell is built.
 */
#include "Core/UI/Collection/StatCell.h"

#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/Text.h"

using namespace Platform;

// The action runs before the flip, so IsImageActive still returns the old state inside it. Call
// this once per cell: a second listener would flip the mark back on the same tap.
void StatCell::SetButtonAction(std::function<void()> action) {
    if (!button) return;
    _listeners.push_back(button->onClick.AddListener([this, action = std::move(action)] {
        if (action) action();
        _isImageActive = !_isImageActive;
        if (activeImage) activeImage->SetActive(_isImageActive);
    }));
}

Template StatCell::MakeTemplate() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        auto& root = TemplateKit::Root(parent, "StatCell");
        root.Transform().sizeDelta = {185, 120};
        auto& cell = root.AddComponent<StatCell>();
        cell.layoutElement = &root.AddComponent<LayoutElement>();
        auto& mark = TemplateKit::Stretched(root, "ActiveImage");
        TemplateKit::Rounded(mark, Theme::Accent, Theme::Radius);
        // Matches the initial false of _isImageActive.
        mark.SetActive(false);
        cell.activeImage = &mark;
        // Inset by 5, so an active mark shows as a rim around the face.
        auto& face = TemplateKit::Stretched(root, "Face", 5);
        cell.button = &TemplateKit::MakeButton(face, Theme::Field);
        auto& label = TemplateKit::Label(TemplateKit::Stretched(face, "Text", 4), "", Theme::SmallSize - 4,
                                         Theme::Text);
        label.fontStyle = FontStyle::Bold;
        label.horizontalOverflow = HorizontalWrapMode::Overflow;
        label.supportRichText = false;
        cell.text = &label;
        return &root;
    };
}
