/*
 * Shows one group as a tile and keeps the tile's own copy of that group. SetGroup and AddElement
 * change the copy, then refresh the count and start a preview pass; the pass loads pictures in a
 * task that gives up as soon as a newer pass has begun. A tap hands the current copy to the
 * callback given to Construct. The template at the end builds the parts first and calls Construct
 * last, because Construct hooks the click to a button that must already be set.
 */
#include "Core/UI/FixedElements/FixedGroupView.h"

#include <algorithm>

#include "Core/UI/FixedElements/FixedGroupListView.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Di/Lazy.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LongPressDetector.h"
#include "Platform/UI/Mask.h"
#include "Platform/UI/Text.h"
#include "Service/Elements/IElementIconService.h"
#include "Service/Elements/IElementService.h"

using namespace Platform;

void FixedGroupView::Construct(std::shared_ptr<IElementService> elementService,
                               std::shared_ptr<IElementIconService> elementIconService,
                               std::function<void(const FixedGroup&, bool)> openGroup) {
    _elementService = std::move(elementService);
    _elementIconService = std::move(elementIconService);
    _openGroup = std::move(openGroup);
    if (clickButton) _click = clickButton->onClick.AddListener([this] { OpenGroup(false); });
}

void FixedGroupView::SetGroup(FixedGroup fixedGroup) {
    _fixedGroup = std::move(fixedGroup);
    if (groupName) groupName->text = _fixedGroup.name;
    ShowCount();
    UpdatePreview();
}

// Changes only the tile's copy of the group; storing the new list is left to the caller. A refused
// name leaves the count and the pictures as they are.
bool FixedGroupView::AddElement(const std::string& elementName) {
    if (_fixedGroup.Contains(elementName)) return false;
    _fixedGroup.elements.push_back(elementName);
    ShowCount();
    UpdatePreview();
    return true;
}

void FixedGroupView::ShowCount() {
    if (groupCount) groupCount->text = std::to_string(_fixedGroup.elements.size());
}

void FixedGroupView::UpdatePreview() {
    // Every preview goes off first, so a group with fewer elements than the last one leaves no old
    // picture behind.
    for (const auto& preview : groupPreview)
        if (preview) preview->Object().SetActive(false);
    // The smallest of the three limits keeps LoadPreviews inside both lists: six elements with
    // four previews give 4, two elements give 2, an empty group gives 0 and leaves the tile
    // without pictures.
    const std::size_t count =
        std::min({static_cast<std::size_t>(PreviewCount), _fixedGroup.elements.size(), groupPreview.size()});
    std::vector<std::string> names(_fixedGroup.elements.begin(),
                                   _fixedGroup.elements.begin() + static_cast<std::ptrdiff_t>(count));
    // The task gets its own copy of the names, since the group can change while a picture loads.
    // Raising the pass number here is what makes a pass still waiting stop at its next check.
    Tasks().Start(LoadPreviews(std::move(names), ++_previewPass), "group tile previews");
}

Task<> FixedGroupView::LoadPreviews(std::vector<std::string> names, int pass) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (pass != _previewPass) co_return;
        FixedGroupPreview* preview = groupPreview[i].Get();
        if (!preview) continue;
        // The placeholder goes in before the preview is turned on, so that the picture of an
        // earlier group does not show while the new one loads.
        if (preview->icon && _elementIconService)
            preview->icon->sprite = _elementIconService->GetDefaultIcon();
        preview->Object().SetActive(true);
        auto element = _elementService ? _elementService->GetElement(names[i]) : nullptr;
        // A name the player no longer owns keeps the placeholder.
        if (!element || !_elementIconService) continue;
        auto load = _elementIconService->GetOrLoadSpite(element->Name);
        std::shared_ptr<Sprite> sprite = co_await load;
        // A newer pass owns the previews now; this picture is late.
        if (pass != _previewPass) co_return;
        // The preview is fetched anew because it may have gone during the wait; an empty result
        // leaves the placeholder in place.
        if (FixedGroupPreview* shown = groupPreview[i].Get(); shown && shown->icon && sprite)
            shown->icon->sprite = sprite;
    }
}

// Passes the group as it is at this moment, so elements added since SetGroup are included.
void FixedGroupView::OpenGroup(bool focusOnRename) {
    if (_openGroup) _openGroup(_fixedGroup, focusOnRename);
}

FixedGroupView* FixedGroupView::Factory::Create(RectTransform* parent) {
    auto* view = InstantiateTemplate<FixedGroupView>(_template, parent, _container);
    view->Object().SetActive(true);
    return view;
}

Template FixedGroupView::MakeTemplate() {
    return [](RectTransform* parent, DiContainer& container) -> SceneObject* {
        auto& root = TemplateKit::Root(parent, "FixedGroupView");
        root.Transform().sizeDelta = {216, 80};
        TemplateKit::Rounded(root, Theme::ButtonFace, Theme::Radius, true);
        auto& view = root.AddComponent<FixedGroupView>();
        view.clickButton = &root.AddComponent<Button>();
        view.longPressDetector = &root.AddComponent<LongPressDetector>();

        // Wide and short, as a pinned cell is: the pictures two by two on the left, the name over
        // the count on the right.
        auto& previews = TemplateKit::Stretched(root, "GroupPreview");
        previews.Transform().anchorMax = {0.42f, 1};
        previews.Transform().SetOffsets({8, 6}, {-2, -6});
        for (int i = 0; i < PreviewCount; ++i) {
            auto& part = previews.CreateChild("Preview" + std::to_string(i));
            auto& t = part.Transform();
            // Anchors count upwards from the bottom while rows count downwards, hence the
            // subtraction from 1. Preview 1 has column 1, row 0 and spans {0.5, 0.5} to {1, 1},
            // the upper right; preview 2 has column 0, row 1 and spans {0, 0} to {0.5, 0.5}, the
            // lower left.
            const float column = static_cast<float>(i % 2), row = static_cast<float>(i / 2);
            t.anchorMin = {column / 2, 1 - (row + 1) / 2};
            t.anchorMax = {(column + 1) / 2, 1 - row / 2};
            t.SetOffsets({2, 2}, {-2, -2});
            auto& preview = part.AddComponent<FixedGroupPreview>();
            preview.icon = &TemplateKit::Fill(TemplateKit::Stretched(part, "Icon"), Color::White());
            preview.icon->preserveAspect = true;
            part.SetActive(false);
            view.groupPreview.emplace_back(&preview);
        }
        auto& name = TemplateKit::Stretched(root, "GroupName");
        // The 0.42 here and in the count matches the right edge of the previews, and 0.45 is the
        // border between name and count; change each in all its places or the areas overlap.
        name.Transform().anchorMin = {0.42f, 0.45f};
        name.Transform().SetOffsets({6, 0}, {-8, -4});
        name.AddComponent<Mask>(); // cuts a name too long even at the smallest size
        view.groupName = &TemplateKit::Label(TemplateKit::Stretched(name, "Text"), "", 22, Theme::Text,
                                             TextAnchor::LowerLeft);
        view.groupName->fontStyle = FontStyle::Bold;
        view.groupName->horizontalOverflow = HorizontalWrapMode::Overflow;
        view.groupName->resizeTextForBestFit = true;
        view.groupName->resizeTextMinSize = 14;
        auto& count = TemplateKit::Stretched(root, "GroupCount");
        count.Transform().anchorMin = {0.42f, 0};
        count.Transform().anchorMax = {1, 0.45f};
        count.Transform().SetOffsets({6, 4}, {-8, 0});
        view.groupCount = &TemplateKit::Label(count, "0", 22, Theme::Accent, TextAnchor::MiddleLeft);
        view.groupCount->fontStyle = FontStyle::Bold;
        view.selectedParent = &TemplateKit::Stretched(root, "SelectedParent");

        // The tiles' callback shares this holder, so the popup is resolved when a group is first
        // opened and not while the tile is being built.
        auto list = std::make_shared<Lazy<FixedGroupListView>>(container);
        view.Construct(container.Resolve<IElementService>(), container.Resolve<IElementIconService>(),
                       [list](const FixedGroup& group, bool focusOnRename) {
                           (*list)->Show(group, focusOnRename).Forget();
                       });
        return &root;
    };
}
