#pragma once
// The pinned slots under the machine: ten slots in a grid of 4 or 5 columns and 2 rows (slots past
// the grid are hidden, their entries kept), filled once per run from the catalogue's pinned list.
// The recently-used panel's tile tooltip starts the pinning mode here.
#include <memory>
#include <vector>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Service/Cache/FixedElement.h"

namespace Platform {
class DiContainer;
class GridLayoutGroup;
class SceneObject;
} // namespace Platform

class ElementButton;
class FixedElementSlot;
class FixedElementTooltip;
class IElementService;
class ISoundService;
class SettingsService;
struct FixedElementSlotContext;

class FixedElementsView : public Platform::Component {
public:
    static constexpr int SlotCount = 10;
    static constexpr int Rows = 2;
    static constexpr int DefaultColumns = 4;

    // Set by the template.
    Platform::ObjectRef<Platform::GridLayoutGroup> gridLayoutGroup;
    Platform::ObjectRef<FixedElementTooltip> fixedElementTooltip;
    // The slots in child order; slot i shows entry i.
    std::vector<Platform::ObjectRef<FixedElementSlot>> fixedElementSlots;

    void Construct(std::shared_ptr<IElementService> elementService,
                   std::shared_ptr<ISoundService> soundService,
                   std::shared_ptr<SettingsService> settingsService);

    // Lays out the grid with the settings' columns and fills the slots from the pinned list.
    void Init();
    // Columns outside 4-5 are read as the nearest of them.
    void SetGridLayoutGroup(int columns, int rows);
    // One entry per slot index; entries past the slots are ignored.
    void SetElements(const std::vector<FixedElement>& elements);
    // Starts the pinning mode for the tile's element; returns at once.
    void StartPinningElement(ElementButton& elementButton);
    // Slot `index`, or null outside the slots.
    FixedElementSlot* Slot(int index) const;

    // The slot view (slots, grid and overlay) under `parent`; the overlay goes under `overlayParent`,
    // which should cover the screen.
    static FixedElementsView& Build(Platform::SceneObject& parent, Platform::SceneObject& overlayParent,
                                    Platform::DiContainer& container,
                                    std::shared_ptr<const FixedElementSlotContext> slotContext);

private:
    std::shared_ptr<IElementService> _elementService;
    std::shared_ptr<ISoundService> _soundService;
    std::shared_ptr<SettingsService> _settingsService;
};
