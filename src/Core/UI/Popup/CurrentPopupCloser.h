#pragma once
// Closes the popup hub's current popup for services (ICurrentPopupCloser).
#include "Platform/Scene/ObjectRef.h"
#include "Service/App/ICurrentPopupCloser.h"

class PopupHub;

class CurrentPopupCloser final : public ICurrentPopupCloser {
public:
    explicit CurrentPopupCloser(PopupHub* popupHub) : _popupHub(popupHub) {}

    Platform::Task<> CloseCurrentPopup() override;

private:
    Platform::ObjectRef<PopupHub> _popupHub;
};
