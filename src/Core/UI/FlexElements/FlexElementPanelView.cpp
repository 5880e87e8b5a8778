#include "Core/UI/FlexElements/FlexElementPanelView.h"

#include <algorithm>

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementButton/IElementButtonPool.h"
#include "Core/UI/PreparingDesk/PreparingDeskView.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Service/Elements/IElementService.h"
#include "Service/Elements/ILastUsingElementsService.h"
#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"

using namespace Platform;

void FlexElementPanelView::Construct(std::shared_ptr<ILastUsingElementsService> lastUsingElementsService,
                                     std::shared_ptr<IElementService> elementService,
                                     std::shared_ptr<IElementButtonPool> pool,
                                     std::shared_ptr<ISoundService> soundService,
                                     std::function<PreparingDeskView*()> preparingDeskView) {
    _lastUsingElementsService = std::move(lastUsingElementsService);
    _elementService = std::move(elementService);
    _pool = std::move(pool);
    _soundService = std::move(soundService);
    _preparingDeskView = std::move(preparingDeskView);
    if (previousPageButton)
        _pageListeners.push_back(previousPageButton->onClick.AddListener([this] { ShowPage(_page - 1); }));
    if (nextPageButton)
        _pageListeners.push_back(nextPageButton->onClick.AddListener([this] { ShowPage(_page + 1); }));
}

void FlexElementPanelView::Init(Button* randomizeButton, int rows, int columns) {
    _rows = std::max(1, rows);
    _columns = std::max(1, columns);
    _randomizeSubscription.Unsubscribe();
    _randomizeButton = randomizeButton;
    if (randomizeButton)
        _randomizeSubscription = randomizeButton->onClick.AddListener([this] {
            if (_soundService)
                SoundServiceExtensions::Play(*_soundService, GeneralSoundTypes::GeneralButtonClick);
            AddRandomElements();
        });
    _page = 0;
    UpdatePages();
}

void FlexElementPanelView::SetupGrid(int row, int column) {
    _rows = std::max(1, row);
    _columns = std::max(1, column);
    UpdatePages();
}

void FlexElementPanelView::AddElement(const std::shared_ptr<Element>& element) {
    if (!element || !_lastUsingElementsService) return;
    _lastUsingElementsService->PushLastUsingElement(element->Name);
    _page = 0;
    UpdatePages();
}

void FlexElementPanelView::AddRandomElements() {
    if (!_elementService || !_lastUsingElementsService) return;
    for (const auto& element : _elementService->GetRandomElements(_rows * _columns))
        if (element) _lastUsingElementsService->PushLastUsingElement(element->Name);
    _page = 0;
    UpdatePages();
}

Task<> FlexElementPanelView::LayoutSwitcher(bool isOn) {
    if (isOn) {
        _layoutOn = true;
        Layout();
        co_return;
    }
    _layoutOn = true;
    Layout();
    co_await NextFrame(Tasks().Token());
    _layoutOn = false;
}

std::vector<ElementButton*> FlexElementPanelView::GetElements() const {
    std::vector<ElementButton*> tiles;
    for (const auto& tile : _tiles)
        if (tile) tiles.push_back(tile.Get());
    return tiles;
}

int FlexElementPanelView::PageCount() const {
    if (!_lastUsingElementsService) return 1;
    const int count = _lastUsingElementsService->GetElementsCount({});
    const int perPage = _rows * _columns;
    return std::max(1, (count + perPage - 1) / perPage);
}

void FlexElementPanelView::UpdatePages() {
    ShowPage(_page);
}

void FlexElementPanelView::ShowPage(int page) {
    _page = std::clamp(page, 0, PageCount() - 1);
    for (auto& tile : _tiles)
        if (tile && _pool) _pool->Despawn(tile.Get());
    _tiles.clear();
    SceneObject* parent = content.Get();
    if (!parent || !_lastUsingElementsService || !_pool) return;
    const int perPage = _rows * _columns;
    for (auto& element :
         _lastUsingElementsService->GetElements(_page * perPage, _page * perPage + perPage - 1, {})) {
        ElementButton* tile = _pool->Spawn(&parent->Transform(), element);
        tile->ClickAction = [this](const std::shared_ptr<Element>& tapped) {
            if (PreparingDeskView* desk = _preparingDeskView ? _preparingDeskView() : nullptr)
                desk->AddElement(tapped);
        };
        tile->SetInteractable(true);
        tile->Transform().localScale = {1, 1};
        _tiles.emplace_back(tile);
    }
    Layout();
    if (pageText) pageText->text = std::to_string(_page + 1) + " / " + std::to_string(PageCount());
    if (previousPageButton) previousPageButton->interactable = _page > 0;
    if (nextPageButton) nextPageButton->interactable = _page + 1 < PageCount();
}

void FlexElementPanelView::Layout() {
    SceneObject* parent = content.Get();
    if (!parent || !_layoutOn) return;
    const Vector2 size = parent->Transform().Size();
    const float cellWidth = size.x / static_cast<float>(_columns);
    const float cellHeight = size.y / static_cast<float>(_rows);
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        ElementButton* tile = _tiles[i].Get();
        if (!tile) continue;
        const int row = static_cast<int>(i) / _columns, column = static_cast<int>(i) % _columns;
        RectTransform& t = tile->Transform();
        t.anchorMin = t.anchorMax = {0, 1};
        t.pivot = {0.5f, 0.5f};
        t.sizeDelta = {std::min(cellWidth - 16, 180.f), std::min(cellHeight - 12, 216.f)};
        t.anchoredPosition = {cellWidth * (column + 0.5f), -cellHeight * (row + 0.5f)};
    }
}

FlexElementPanelView& FlexElementPanelView::Build(SceneObject& parent, DiContainer& container,
                                                  std::function<PreparingDeskView*()> preparingDeskView) {
    auto& root = TemplateKit::Stretched(parent, "FlexElementPanelView");
    TemplateKit::Card(root, Theme::Panel, Theme::PanelRadius);
    auto& view = root.AddComponent<FlexElementPanelView>();
    TemplateKit::Label(TemplateKit::Row(root, "Title", 16, 64, 40, 40), "Recently used", Theme::SmallSize,
                       Theme::TextDim, TextAnchor::MiddleLeft);
    view.pageText = &TemplateKit::Label(TemplateKit::Anchored(root, "Page", {1, 1}, {-112, -16}, {120, 64}),
                                        "1 / 1", Theme::SmallSize, Theme::TextDim);
    auto& previous = TemplateKit::Anchored(root, "PreviousPage", {1, 1}, {-240, -16}, {80, 64});
    view.previousPageButton =
        &TemplateKit::MakeButton(previous, Theme::ButtonFace, "\u2039", Theme::BodySize);
    auto& next = TemplateKit::Anchored(root, "NextPage", {1, 1}, {-24, -16}, {80, 64});
    view.nextPageButton = &TemplateKit::MakeButton(next, Theme::ButtonFace, "\u203A", Theme::BodySize);
    auto& content = TemplateKit::Stretched(root, "Content");
    content.Transform().SetOffsets({20, 16}, {-20, -84});
    view.content = &content;
    view.Construct(container.Resolve<ILastUsingElementsService>(), container.Resolve<IElementService>(),
                   container.Resolve<IElementButtonPool>(), container.Resolve<ISoundService>(),
                   std::move(preparingDeskView));
    return view;
}
