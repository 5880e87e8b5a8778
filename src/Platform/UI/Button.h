#pragma once
// A widget that raises onClick when tapped while interactable.
#include "Platform/UI/Selectable.h"
#include "Platform/UI/UIEvent.h"

namespace Platform {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

} // namespace Platform
