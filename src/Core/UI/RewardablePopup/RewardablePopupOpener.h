#pragma once
// The reward popup opened for services through the popup hub: OpenRewardablePopup, then the
// completion of the popup that is current afterwards.
#include "Platform/Scene/ObjectRef.h"
#include "Service/Rewards/IRewardablePopupOpener.h"

class PopupHub;

class RewardablePopupOpener final : public IRewardablePopupOpener {
public:
    explicit RewardablePopupOpener(PopupHub* popupHub) : _popupHub(popupHub) {}

    Platform::Task<> OpenRewardablePopup(RewardablePopupParam param) override;

private:
    Platform::ObjectRef<PopupHub> _popupHub;
};
