#pragma once
// One position of the machine: the art of an open and of a closed slot, and its tappable area.
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Task.h"

namespace Platform {
class Button;
class Image;
} // namespace Platform

class PreparingGridSlot : public Platform::Component {
public:
    static constexpr float OpenDuration = 0.5f;

    Platform::ObjectRef<Platform::Image> openSlotImage;
    Platform::ObjectRef<Platform::Image> closedSlotImage;
    Platform::ObjectRef<Platform::Button> button;

    // Both arts fully visible, or invisible while a tile stands on the slot.
    void SetActive(bool active);
    void SetOpened(bool opened);
    bool IsOpened() const;
    // Crossfades from the closed to the open art over 0.5 s.
    Platform::Task<> Open();
};
