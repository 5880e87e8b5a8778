/*
 * Keeps a grid page filled with pooled tiles and turns their input into actions. SetElements
 * matches the wanted elements to the tiles on hand, takes more from the pool if there are too few
 * and gives back those left over. Each tile's callbacks lead to the desk, the tooltip or the
 * RemoveElementButton event; the page never edits the element list itself, it waits for its owner
 * to call SetElements again. Construct must come before the first fill, since without a pool no
 * tile can be made.
 */
#include "Core/UI/FlexElements/FlexElementPageView.h"

#include <algorithm>

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementButton/IElementButtonPool.h"
#include "Core/UI/PreparingDesk/PreparingDeskView.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/UITooltips/ElementButtonTooltip.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/GridLayoutGroup.h"
#include "Platform/UI/LongPressDetector.h"
#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"

using namespace Platform;

FlexElementPageView* FlexElementPageView::Factory::Create(RectTransform* parent) {
    return InstantiateTemplate<FlexElementPageView>(_prefab, parent, _container);
}

void FlexElementPageView::Construct(std::shared_ptr<IElementButtonPool> pool,
                                    std::shared_ptr<ISoundService> soundService,
                                    std::function<PreparingDeskView*()> preparingDeskView,
                                    std::shared_ptr<UITooltipFactory<ElementButtonTooltip>> tooltipFactory) {
    _pool = std::move(pool);
    _soundService = std::move(soundService);
    _preparingDeskView = std::move(preparingDeskView);
    _tooltipFactory = std::move(tooltipFactory);
}

// Takes the paddings and the gaps between cells off the page and divides the rest. A 600 x 500
// page with 5 columns and 2 rows gives (600 - 30 - 100) / 5 = 94 by (500 - 65 - 25) / 2 = 205.
// Both counts must be at least 1. A page smaller than its paddings gives 0 instead of a negative
// size.
Vector2 FlexElementPageView::CalculateCellSize(int columns, int rows) const {
    const Vector2 size = Transform().Size();
    const float width = (size.x - PaddingLeft - PaddingRight - Spacing * static_cast<float>(columns - 1)) /
                        static_cast<float>(columns);
    const float height = (size.y - PaddingTop - PaddingBottom - Spacing * static_cast<float>(rows - 1)) /
                         static_cast<float>(rows);
    return {std::max(0.f, width), std::max(0.f, height)};
}

void FlexElementPageView::SetGridLayoutGroup(int rowCount, int columnCount) {
    GridLayoutGroup* grid = gridLayoutGroup.Get();
    if (!grid) return;
    grid->constraint = GridLayoutGroup::Constraint::Flexible;
    grid->padding.left = PaddingLeft;
    grid->padding.right = PaddingRight;
    grid->padding.top = PaddingTop;
    grid->padding.bottom = PaddingBottom;
    grid->spacing = {Spacing, Spacing};
    // Note the swapped order of the arguments. The size is worked out once from the present
    // rectangle, so a page that is resized later needs this call again.
    grid->cellSize = CalculateCellSize(columnCount, rowCount);
}

// The new tile has no element yet; SetElements treats it as a spare and binds it. Null means that
// there is no pool or that the pool gave nothing.
ElementButton* FlexElementPageView::AddNewElementButtonOnPage() {
    if (!_pool) return nullptr;
    ElementButton* button = _pool->Spawn(&Transform(), nullptr);
    if (!button) return nullptr;
    // The callbacks hold this reference instead of the bare pointer, so they can tell when the
    // tile is gone.
    ObjectRef<ElementButton> tile = button;
    button->ClickAction = [this](const std::shared_ptr<Element>& element) {
        if (PreparingDeskView* desk = _preparingDeskView ? _preparingDeskView() : nullptr)
            desk->AddElement(element);
    };
    button->RemoveElementAction = [this, tile] { OnRemove(tile); };
    button->SetInteractable(true);
    // The long press subscription is stored beside its tile so that Despawn can end it before the
    // tile goes back.
    Tile entry{tile, {}};
    if (button->longPressDetector)
        entry.longPress =
            button->longPressDetector->OnLongPress.AddListener([this, tile] { OnLongPress(tile); });
    _elementButtons.push_back(std::move(entry));
    return button;
}

void FlexElementPageView::OnRemove(const ObjectRef<ElementButton>& tile) {
    if (_elementButtons.size() == 1 || !tile) return;
    if (_soundService)
        SoundServiceExtensions::Play(*_soundService, GeneralSoundTypes::ElementDeletedFromPanel);
    // The tile stays on the page for now; the subscriber takes the element off the list and fills
    // the page again, which may rebind or return this very tile.
    RemoveElementButton.Invoke(tile.Get());
}

void FlexElementPageView::OnLongPress(const ObjectRef<ElementButton>& tile) {
    if (!tile || !_tooltipFactory) return;
    if (_soundService) SoundServiceExtensions::Play(*_soundService, GeneralSoundTypes::GeneralButtonClick);
    ElementButtonTooltip* tooltip = _tooltipFactory->Create();
    tooltip->Show(*tile).Forget();
}

// With tiles A, B, C and the new list D, A, B, no tile is added, C's tile becomes the spare and is
// bound to D, and A and B keep theirs.
void FlexElementPageView::SetElements(const std::vector<std::shared_ptr<Element>>& elements) {
    while (_elementButtons.size() < elements.size())
        if (!AddNewElementButtonOnPage()) break;

    const auto named = [](const Tile& tile, const std::string& name) {
        ElementButton* button = tile.button.Get();
        return button && button->GetElement() && button->GetElement()->Name == name;
    };
    std::vector<std::size_t> spares;
    for (std::size_t i = 0; i < _elementButtons.size(); ++i) {
        const bool wanted = std::any_of(elements.begin(), elements.end(), [&](const auto& element) {
            return element && named(_elementButtons[i], element->Name);
        });
        if (!wanted) spares.push_back(i);
    }

    // Marks tiles already given out, so that a name listed twice does not claim the same tile
    // twice.
    std::vector<bool> used(_elementButtons.size(), false);
    for (const auto& element : elements) {
        if (!element) continue;
        std::size_t index = _elementButtons.size();
        for (std::size_t i = 0; i < _elementButtons.size(); ++i)
            if (!used[i] && named(_elementButtons[i], element->Name)) {
                index = i;
                break;
            }
        if (index == _elementButtons.size()) {
            if (spares.empty()) continue;
            index = spares.back();
            spares.pop_back();
            _elementButtons[index].button->SetElement(element);
        }
        used[index] = true;
        ElementButton* button = _elementButtons[index].button.Get();
        button->Object().SetActive(true);
        // The grid lays tiles out in sibling order, so sending each one to the end in turn leaves
        // them in list order.
        button->Transform().SetAsLastSibling();
    }

    // The kept entries stay in their former order, so GetElements follows this vector and not the
    // order on screen.
    std::vector<Tile> kept;
    for (std::size_t i = 0; i < _elementButtons.size(); ++i) {
        if (used[i])
            kept.push_back(std::move(_elementButtons[i]));
        else
            Despawn(_elementButtons[i]);
    }
    _elementButtons = std::move(kept);
}

// The subscription ends first, because the pool may hand the tile to another page. The entry
// itself stays in the vector, and the caller has to drop it.
void FlexElementPageView::Despawn(Tile& tile) {
    tile.longPress.Unsubscribe();
    if (ElementButton* button = tile.button.Get(); button && _pool) _pool->Despawn(button);
}

std::vector<ElementButton*> FlexElementPageView::GetElements() const {
    std::vector<ElementButton*> buttons;
    for (const auto& tile : _elementButtons)
        if (ElementButton* button = tile.button.Get()) buttons.push_back(button);
    return buttons;
}

void FlexElementPageView::Clear() {
    for (auto& tile : _elementButtons)
        Despawn(tile);
    _elementButtons.clear();
}

Template FlexElementPageView::MakeTemplate() {
    return [](RectTransform* parent, DiContainer& container) -> SceneObject* {
        auto& root = TemplateKit::Root(parent, "FlexElementPageView");
        auto& page = root.AddComponent<FlexElementPageView>();
        page.gridLayoutGroup = &root.AddComponent<GridLayoutGroup>();
        // The pool is required, while sound, desk and tooltip may be missing and are checked where
        // they are used. The desk is looked up at each tap through the container, which therefore
        // has to outlive the page.
        page.Construct(
            container.Resolve<IElementButtonPool>(), container.TryResolve<ISoundService>(),
            [&container] {
                auto desk = container.TryResolve<PreparingDeskView>();
                return desk.get();
            },
            container.TryResolve<ElementButtonTooltip::Factory>());
        return &root;
    };
}
