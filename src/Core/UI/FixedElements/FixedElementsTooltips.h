#pragma once
// The tooltips the pinned slots and the group popup show, made by their factories in the container.
#include <functional>

namespace Platform {
class DiContainer;
}
class ElementButton;
class FixedElementSlot;

// The slot's pinned element: details, remove (the slot's remove action), create group.
void ShowFixedElementTooltip(Platform::DiContainer& container, FixedElementSlot& slot);
// The slot's group: remove (dissolves it), rename.
void ShowFixedGroupTooltip(Platform::DiContainer& container, FixedElementSlot& slot);
// An element tile of the group popup: details, remove.
void ShowGroupElementTooltip(Platform::DiContainer& container, ElementButton& tile,
                             std::function<void()> removeAction);
