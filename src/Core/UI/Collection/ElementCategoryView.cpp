/*
 * Builds the row for one category and lets the card fill it in. MakeTemplate lays out the icon and
 * name and stores references to them in the view. The factory instantiates that template under a
 * parent, and SetCategory then replaces the placeholder content.
 */
#include "Core/UI/Collection/ElementCategoryView.h"

#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

using namespace Platform;

void ElementCategoryView::SetCategory(const std::string& name, std::shared_ptr<Sprite> sprite) {
    if (title) title->text = name;
    // A null sprite leaves both the picture and its dim template colour alone; white goes only
    // with a real icon.
    if (icon && sprite) {
        icon->sprite = std::move(sprite);
        icon->color = Color::White();
    }
}

Template ElementCategoryView::MakeTemplate() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        auto& root = TemplateKit::Root(parent, "ElementCategoryView");
        root.Transform().sizeDelta = {400, 96};
        TemplateKit::Rounded(root, Theme::Field, Theme::Radius);
        auto& view = root.AddComponent<ElementCategoryView>();
        auto& icon = TemplateKit::Anchored(root, "Icon", {0, 0.5f}, {24, 0}, {64, 64});
        view.icon = &TemplateKit::Fill(icon, Theme::TextDim);
        view.icon->preserveAspect = true;
        auto& title = TemplateKit::Stretched(root, "Title");
        // The name starts at 104, clear of the 64-wide icon placed at offset 24.
        title.Transform().SetOffsets({104, 0}, {-16, 0});
        view.title = &TemplateKit::Label(title, "", Theme::SmallSize, Theme::Text, TextAnchor::MiddleLeft);
        // Category names are data, so any tags in them appear as typed.
        view.title->supportRichText = false;
        view.title->resizeTextForBestFit = true;
        view.title->resizeTextMinSize = 20;
        return &root;
    };
}

ElementCategoryView::Factory::Factory(DiContainer& container, Template viewTemplate)
    : _container(container), _template(std::move(viewTemplate)) {}

ElementCategoryView* ElementCategoryView::Factory::Create(RectTransform* parent) {
    return InstantiateTemplate<ElementCategoryView>(_template, parent, _container);
}
