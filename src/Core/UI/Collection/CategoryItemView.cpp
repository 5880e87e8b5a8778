/*
 * Builds a category chip and keeps its title and border in step with its record and selection. The
 * template makes the nodes, hands their parts to the view and subscribes the toggle last; later
 * calls only change text and colour.
 */
#include "Core/UI/Collection/CategoryItemView.h"

#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Text/TextInfo.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

using namespace Platform;

void CategoryItemView::SetCategoryDto(CategoryDto dto) {
    // Stored first, because CategoryName reads the stored record.
    categoryDto = std::move(dto);
    if (title) title->text = TextInfo::ToTitleCase(CategoryName());
}

// Returns a reference into categoryDto, so it holds only until the record is replaced; without a
// category it refers to a static empty string.
const std::string& CategoryItemView::CategoryName() const {
    static const std::string none;
    return categoryDto.category ? *categoryDto.category : none;
}

void CategoryItemView::OnButtonClicked() {
    IsSelected = !IsSelected;
    if (borderImage) borderImage->color = IsSelected ? Color{1, 1, 1, 1} : borderColor;
}

Template CategoryItemView::MakeTemplate() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        auto& root = TemplateKit::Root(parent, "CategoryItemView");
        root.Transform().sizeDelta = {300, 136};
        auto& chip = root.AddComponent<CategoryItemView>();
        chip.borderColor = Theme::PanelBorder;
        chip.borderImage = &TemplateKit::Rounded(root, chip.borderColor, Theme::Radius);
        auto& face = TemplateKit::Stretched(root, "Face", 6);
        chip.button = &TemplateKit::MakeButton(face, Theme::Field);
        auto& icon = TemplateKit::Anchored(face, "Icon", {0, 0.5f}, {16, 0}, {88, 88});
        chip.icon = &TemplateKit::Fill(icon, Color::White());
        chip.icon->preserveAspect = true;
        auto& title = TemplateKit::Stretched(face, "Title");
        title.Transform().SetOffsets({120, 56}, {-12, -8});
        chip.title =
            &TemplateKit::Label(title, "", Theme::SmallSize - 2, Theme::Text, TextAnchor::MiddleLeft);
        chip.title->supportRichText = false;
        auto& count = TemplateKit::Stretched(face, "Count");
        // The face is 124 high (136 less 6 at each edge), so the count's top at 124 - 68 = 56
        // meets the title's bottom at 56; move both together.
        count.Transform().SetOffsets({120, 8}, {-12, -68});
        chip.count =
            &TemplateKit::Label(count, "", Theme::SmallSize - 4, Theme::TextDim, TextAnchor::MiddleLeft);
        chip._toggle = chip.button->onClick.AddListener([view = &chip] { view->OnButtonClicked(); });
        return &root;
    };
}
