/*
 * Builds the grid of pinned slots, loads the stored entries into it and opens the pinning overlay
 * over it. Build creates slots, overlay and services but loads nothing; Init then sizes the grid
 * and passes the catalogue's entries to SetElements, which gives each one to the slot at the same
 * position. From then on the slots save their own changes, and this class steps in for removal and
 * for a new column count.
 */
#include "Core/UI/FixedElements/FixedElementsView.h"

#include <algorithm>

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/FixedElements/FixedElementSlot.h"
#include "Core/UI/FixedElements/FixedElementTooltip.h"
#include "Core/UI/FixedElements/FixedGroupService.h"
#include "Core/UI/Settings/ElementPanelsLayout.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/GridLayoutGroup.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/Text.h"
#include "Service/Elements/IElementService.h"
#include "Service/Settings/SettingsService.h"
#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"

using namespace Platform;

namespace {

constexpr RectOffset GridPadding{55, 55, 40, 10};
constexpr float GridSpacing = 10;
// Whatever column count is asked for is forced into this range: 3 becomes 4, and 7 becomes 5.
constexpr int MinColumns = 4, MaxColumns = 5;

} // namespace

void FixedElementsView::Construct(std::shared_ptr<IElementService> elementService,
                                  std::shared_ptr<ISoundService> soundService,
                                  std::shared_ptr<SettingsService> settingsService) {
    _elementService = std::move(elementService);
    _soundService = std::move(soundService);
    _settingsService = std::move(settingsService);
}

void FixedElementsView::Init() {
    // Stays in force when there is no settings service or it has no settings to give.
    int columns = DefaultColumns;
    if (_settingsService)
        if (const auto& settings = _settingsService->GetSettings()) columns = settings->fixedColumnCount;
    SetGridLayoutGroup(columns, Rows);
    if (!_elementService) return;
    const auto names = _elementService->GetFixedElements();
    std::vector<FixedElement> elements;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A missing entry becomes an empty name instead of being skipped, so the position in the
        // list still equals the slot index.
        const std::string name = names[i].value_or(std::string());
        elements.push_back(
            {name, name.empty() ? nullptr : _elementService->GetElement(name), static_cast<int>(i)});
    }
    SetElements(elements);
}

void FixedElementsView::SetGridLayoutGroup(int columns, int rows) {
    columns = std::clamp(columns, MinColumns, MaxColumns);
    // At least one row keeps the cell height below from dividing by zero.
    rows = std::max(1, rows);
    if (GridLayoutGroup* grid = gridLayoutGroup.Get()) {
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = columns;
        grid->padding = GridPadding;
        grid->spacing = {GridSpacing, GridSpacing};
        // Cells share what padding and gaps leave over. At a width of 1000 with 4 columns that is
        // (1000 - 110 - 30) / 4 = 215; with 5 columns it is (1000 - 110 - 40) / 5 = 170. The size
        // is read once, so a later resize needs another call.
        const Vector2 size = Transform().Size();
        grid->cellSize = {
            (size.x - GridPadding.horizontal() - GridSpacing * static_cast<float>(columns - 1)) /
                static_cast<float>(columns),
            (size.y - GridPadding.vertical() - GridSpacing * static_cast<float>(rows - 1)) /
                static_cast<float>(rows)};
        LayoutRebuilder::MarkLayoutForRebuild(grid->Transform());
    }
    // Slots past the grid are hidden, not emptied: 4 columns and 2 rows show slots 0 to 7.
    // SetElements fills hidden slots as well, so their content is there once more columns are
    // chosen.
    for (std::size_t i = 0; i < fixedElementSlots.size(); ++i)
        if (FixedElementSlot* slot = fixedElementSlots[i].Get())
            slot->Object().SetActive(static_cast<int>(i) < columns * rows);
}

void FixedElementsView::SetElements(const std::vector<FixedElement>& elements) {
    // Surplus entries or surplus slots are ignored.
    const std::size_t count = std::min(elements.size(), fixedElementSlots.size());
    for (std::size_t i = 0; i < count; ++i) {
        FixedElementSlot* slot = fixedElementSlots[i].Get();
        if (!slot) continue;
        const int index = static_cast<int>(i);
        // Index and remove action come before any content, because SetElement stores under the
        // index and copies the action into the tile.
        slot->SetIndex(index);
        // Empties the stored entry, then the tile, then plays the sound. The slot is looked up by
        // index when the action runs, so one that is gone by then is skipped.
        slot->RemoveElementAction = [this, index] {
            if (_elementService) _elementService->SetFixedElement(std::string(), index);
            if (FixedElementSlot* s = Slot(index)) s->Clear();
            if (_soundService)
                SoundServiceExtensions::Play(*_soundService, GeneralSoundTypes::ElementDeletedFromPanel);
        };
        const FixedElement& entry = elements[i];
        // The slot keeps whatever it shows, but its index and remove action are already set, ready
        // for pinning.
        if (entry.elementName.empty()) continue;
        // The name is not an element of the catalogue: it is either a group key or unknown. An
        // unknown name shows nothing, and its stored entry stays as it is.
        if (!entry.Element) {
            if (FixedGroupService::IsGroupKey(entry.elementName)) slot->SetGroup(entry.elementName);
            continue;
        }
        if (!entry.Element->Name.empty()) slot->SetElement(entry.Element);
    }
}

void FixedElementsView::StartPinningElement(ElementButton& elementButton) {
    if (FixedElementTooltip* overlay = fixedElementTooltip.Get())
        overlay->Show(elementButton, *this).Forget();
}

// Returns null both for an index outside the list and for a slot that no longer exists.
FixedElementSlot* FixedElementsView::Slot(int index) const {
    if (index < 0 || index >= static_cast<int>(fixedElementSlots.size())) return nullptr;
    return fixedElementSlots[static_cast<std::size_t>(index)].Get();
}

// Calls to Init are left to the caller. The overlay hangs under its own parent, so the slot view
// can be moved into it while pinning.
FixedElementsView& FixedElementsView::Build(SceneObject& parent, SceneObject& overlayParent,
                                            DiContainer& container,
                                            std::shared_ptr<const FixedElementSlotContext> slotContext) {
    auto& root = TemplateKit::Stretched(parent, "FixedElementsView");
    auto& view = root.AddComponent<FixedElementsView>();
    auto& grid = root.AddComponent<GridLayoutGroup>();
    view.gridLayoutGroup = &grid;
    for (int i = 0; i < SlotCount; ++i) {
        auto& object = root.CreateChild("Slot" + std::to_string(i));
        TemplateKit::Rounded(object, Theme::PanelBorder.WithAlpha(0.18f), Theme::Radius);
        auto& slot = object.AddComponent<FixedElementSlot>();
        slot.elementButtonParent = &TemplateKit::Stretched(object, "ElementButtonParent");
        auto& select = TemplateKit::Stretched(object, "SelectButton");
        slot.selectButton = &TemplateKit::MakeButton(select, Theme::Accent);
        auto& label = TemplateKit::Label(TemplateKit::Stretched(select, "Text", 4), FixedElementSlot::PinText,
                                         Theme::SmallSize, Color::White());
        label.fontStyle = FontStyle::Bold;
        label.horizontalOverflow = HorizontalWrapMode::Overflow;
        label.resizeTextForBestFit = true;
        label.resizeTextMinSize = 16;
        slot.selectText = &label;
        slot.SetIndex(i);
        // Has to follow the button assignment above, because Construct hides the select button.
        // The same context is shared by all the slots.
        slot.Construct(slotContext);
        view.fixedElementSlots.emplace_back(&slot);
    }

    auto& overlayObject = TemplateKit::Stretched(overlayParent, "FixedElementTooltip");
    auto& overlay = overlayObject.AddComponent<FixedElementTooltip>();
    TemplateKit::Fill(overlayObject, Theme::Backdrop, true);
    overlay.overlayButton = &overlayObject.AddComponent<Button>();
    // Connects the click that closes the overlay, so overlayButton must be set by now; it also
    // hides the overlay.
    overlay.Construct();
    view.fixedElementTooltip = &overlay;

    // The first two services must be bound; the settings are optional, and Init falls back to the
    // default columns without them.
    view.Construct(container.Resolve<IElementService>(), container.Resolve<ISoundService>(),
                   container.TryResolve<SettingsService>());
    // The display settings re-lay the grid at once.
    if (auto layout = container.TryResolve<ElementPanelsLayout>())
        layout->setGridLayoutGroup = [ref = ObjectRef<FixedElementsView>(&view)](int columns, int rows) {
            // The layout object may outlive this view, so the callback holds a checked reference
            // and does nothing once the view is gone.
            if (FixedElementsView* v = ref.Get()) v->SetGridLayoutGroup(columns, rows);
        };
    return view;
}
