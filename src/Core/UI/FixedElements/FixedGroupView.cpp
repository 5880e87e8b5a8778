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
    for (const auto& preview : groupPreview)
        if (preview) preview->Object().SetActive(false);
    const std::size_t count =
        std::min({static_cast<std::size_t>(PreviewCount), _fixedGroup.elements.size(), groupPreview.size()});
    std::vector<std::string> names(_fixedGroup.elements.begin(),
                                   _fixedGroup.elements.begin() + static_cast<std::ptrdiff_t>(count));
    Tasks().Start(LoadPreviews(std::move(names), ++_previewPass), "group tile previews");
}

Task<> FixedGroupView::LoadPreviews(std::vector<std::string> names, int pass) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (pass != _previewPass) co_return;
        FixedGroupPreview* preview = groupPreview[i].Get();
        if (!preview) continue;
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
        if (FixedGroupPreview* shown = groupPreview[i].Get(); shown && shown->icon && sprite)
            shown->icon->sprite = sprite;
    }
}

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
        root.Transform().sizeDelta = {180, 150};
        TemplateKit::Rounded(root, Theme::ButtonFace, Theme::Radius, true);
        auto& view = root.AddComponent<FixedGroupView>();
        view.clickButton = &root.AddComponent<Button>();
        view.longPressDetector = &root.AddComponent<LongPressDetector>();

        auto& name = TemplateKit::Stretched(root, "GroupName");
        name.Transform().anchorMin = {0, 0.55f};
        name.Transform().SetOffsets({12, 0}, {-44, -4});
        view.groupName = &TemplateKit::Label(name, "", 26, Theme::Text);
        view.groupName->fontStyle = FontStyle::Bold;
        auto& count = TemplateKit::Anchored(root, "GroupCount", {1, 1}, {-24, -24}, {40, 40});
        TemplateKit::Rounded(count, Theme::Accent, 20);
        view.groupCount = &TemplateKit::Label(TemplateKit::Stretched(count, "Text"), "0", 24, Color::White());
        view.groupCount->fontStyle = FontStyle::Bold;

        auto& previews = TemplateKit::Stretched(root, "GroupPreview");
        previews.Transform().anchorMax = {1, 0.55f};
        previews.Transform().SetOffsets({8, 8}, {-8, -2});
        for (int i = 0; i < PreviewCount; ++i) {
            auto& part = previews.CreateChild("Preview" + std::to_string(i));
            auto& t = part.Transform();
            t.anchorMin = {static_cast<float>(i) / PreviewCount, 0};
            t.anchorMax = {static_cast<float>(i + 1) / PreviewCount, 1};
            t.SetOffsets({3, 0}, {-3, 0});
            auto& preview = part.AddComponent<FixedGroupPreview>();
            preview.icon = &TemplateKit::Fill(TemplateKit::Stretched(part, "Icon"), Color::White());
            preview.icon->preserveAspect = true;
            part.SetActive(false);
            view.groupPreview.emplace_back(&preview);
        }
        view.selectedParent = &TemplateKit::Stretched(root, "SelectedParent");

        auto list = std::make_shared<Lazy<FixedGroupListView>>(container);
        view.Construct(container.Resolve<IElementService>(), container.Resolve<IElementIconService>(),
                       [list](const FixedGroup& group, bool focusOnRename) {
                           (*list)->Show(group, focusOnRename).Forget();
                       });
        return &root;
    };
}
