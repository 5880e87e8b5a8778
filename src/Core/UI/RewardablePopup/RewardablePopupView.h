#pragma once
// The reward popup: the items of one reward as large item views and a claim button. The claim hides
// the button, turns the spinner while the reward service collects, closes the popup and, when the
// reward brought elements, opens the element pack popup 500 ms later. The claim runs on its
// factory's tasks, so it goes on after the popup is gone and never touches it then. Closing without
// claiming leaves the reward pending.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Core/UI/Popup/BasePopup.h"
#include "Core/UI/Popup/BasePopupFactory.h"
#include "Platform/Di/Template.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/TaskScope.h"
#include "Service/Rewards/RewardablePopupParam.h"

namespace Platform {
class Button;
class Image;
} // namespace Platform

class IElementService;
class ISkuViewFactory;
class RewardService;

class RewardablePopupView : public BasePopup {
public:
    static constexpr const char* TitleText = "Your reward";
    static constexpr const char* ClaimText = "Claim";
    static constexpr float SpinnerTurnTime = 1.0f;

    // Set by the template.
    Platform::ObjectRef<Platform::Button> claimButton;
    Platform::ObjectRef<Platform::SceneObject> skuBlock;
    Platform::ObjectRef<Platform::Image> spinner;
    // Set by the factory: starts the claim of the popup's reward.
    std::function<void(Platform::ObjectRef<RewardablePopupView>, RewardDto)> claimAction;

    void Construct(std::shared_ptr<ISkuViewFactory> skuViewFactory,
                   std::shared_ptr<RewardService> rewardService,
                   std::shared_ptr<IElementService> elementService);

    // Anything but a RewardablePopupParam shows nothing and completes at once. A reward without an
    // item list throws before the fade-in starts.
    Platform::Task<> Open(std::any param = {}) override;
    // One large view per item, in order, at scale 1.
    void SetSkus(const std::vector<SkuDto>& skus);
    // Shows the spinner and turns it until the token is cancelled, then hides it.
    Platform::Task<> RunSpinner(Platform::CancellationToken cancellationToken);

    std::shared_ptr<RewardService> Rewards() const { return _rewardService; }
    std::shared_ptr<IElementService> Elements() const { return _elementService; }
    Platform::ObjectRef<PopupHub> Hub() const { return popupHub; }

    static Platform::Template MakeTemplate();

private:
    void Claim();

    std::shared_ptr<ISkuViewFactory> _skuViewFactory;
    std::shared_ptr<RewardService> _rewardService;
    std::shared_ptr<IElementService> _elementService;
    std::optional<RewardDto> _reward;
    Platform::Subscription _claim;
};

// Makes reward popups and runs their claims, which outlive the popups; bound once for the run.
class RewardablePopupFactory : public IBasePopupFactory<RewardablePopupView> {
public:
    static constexpr double PackPopupDelay = 0.5; // seconds after the reward popup has closed

    explicit RewardablePopupFactory(std::shared_ptr<IBasePopupFactory<RewardablePopupView>> popupFactory);

    RewardablePopupView* Create(Platform::RectTransform* parent) override;
    // Collects the reward, stops the popup's spinner, closes the popup and opens the pack popup with
    // the new elements the catalogue holds. A failed collection closes the popup and ends here.
    Platform::Task<> Claim(Platform::ObjectRef<RewardablePopupView> popup, RewardDto reward);

private:
    std::shared_ptr<IBasePopupFactory<RewardablePopupView>> _popupFactory;
    Platform::TaskScope _tasks; // last: ends the claims before the members they use

public:
    // Its member coroutines end with it.
    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }
};
