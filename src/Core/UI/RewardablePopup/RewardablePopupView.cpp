/*
 * Shows the items of one reward and carries its claim from the button to the element pack popup.
 * Open checks the parameter, keeps a copy of the reward and builds the item views before the base
 * popup opens. The button passes that copy and a reference to the popup to claimAction, which the
 * factory has set to start its own Claim coroutine. From there the factory leads: it collects
 * through the reward service, stops the spinner, closes the popup and then turns to the hub,
 * testing the popup reference before closing it.
 */
#include "Core/UI/RewardablePopup/RewardablePopupView.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/Popup/PopupTemplate.h"
#include "Core/UI/Sku/ISkuViewFactory.h"
#include "Core/UI/Sku/SkuView.h"
#include "Core/UI/Sku/SkuViewParams.h"
#include "Core/UI/Sku/SkuViewTemplates.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Core/UI/UiSprites.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Tween/RectTransformTweens.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/GridLayoutGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/UIContext.h"
#include "Service/Elements/IElementService.h"
#include "Service/Rewards/RewardService.h"

using namespace Platform;

void RewardablePopupView::Construct(std::shared_ptr<ISkuViewFactory> skuViewFactory,
                                    std::shared_ptr<RewardService> rewardService,
                                    std::shared_ptr<IElementService> elementService) {
    _skuViewFactory = std::move(skuViewFactory);
    _rewardService = std::move(rewardService);
    _elementService = std::move(elementService);
}

Task<> RewardablePopupView::Open(std::any param) {
    // The pointer form of any_cast gives null for an empty or different content instead of
    // throwing, which lets the wrong parameter be logged and skipped.
    const auto* reward = std::any_cast<RewardablePopupParam>(&param);
    if (!reward) {
        Log::Error("RewardablePopupView: opened without a reward; it shows nothing");
        return CompletedTask();
    }
    if (!reward->RewardDto.skus)
        throw std::invalid_argument("RewardablePopupView: the reward '" +
                                    reward->RewardDto.reward_id.value_or("") + "' has no item list");
    // Copied because the parameter is moved on to the base popup below, while the claim needs the
    // reward later.
    _reward = reward->RewardDto;
    SetSkus(*reward->RewardDto.skus);
    if (claimButton) _claim = claimButton->onClick.AddListener([this] { Claim(); });
    return BasePopup::Open(std::move(param));
}

void RewardablePopupView::SetSkus(const std::vector<SkuDto>& skus) {
    if (!_skuViewFactory) throw std::runtime_error("RewardablePopupView: no reward-item factory");
    RectTransform* block = skuBlock ? &skuBlock->Transform() : &Transform();
    for (const SkuDto& sku : skus) {
        SkuView* view = _skuViewFactory->Create(SkuViewParams(block, sku, true));
        view->Transform().localScale = {1, 1};
    }
}

void RewardablePopupView::Claim() {
    // Without a reward or a factory-set action the button stays visible and nothing starts.
    if (!_reward || !claimAction) return;
    // Hidden at once: the claim cannot start twice.
    if (claimButton) claimButton->Object().SetActive(false);
    claimAction(ObjectRef<RewardablePopupView>(this), *_reward);
}

Task<> RewardablePopupView::RunSpinner(CancellationToken cancellationToken) {
    if (!spinner) co_return;
    spinner->Object().SetActive(true);
    Tween turn;
    // Without a tween manager the ring is still shown, only without turning.
    if (TweenManager* tweens = SceneTweens::Find(Object())) {
        turn = RectTransformTweens::RotateBy(*tweens, spinner->Transform(), -360, SpinnerTurnTime);
        // Each loop adds another -360 degrees in one second; linear easing keeps the speed even
        // where one loop meets the next.
        turn.SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    }
    // The wait also carries the popup's own task token, so it does not outlast the popup when
    // nobody cancels the spinner.
    auto cancelled = WaitUntil([cancellationToken] { return cancellationToken.IsCancellationRequested(); },
                               Tasks().Token());
    co_await cancelled;
    turn.Kill();
    // Tested again because the image may have been destroyed during the wait.
    if (spinner) spinner->Object().SetActive(false);
}

RewardablePopupFactory::RewardablePopupFactory(
    std::shared_ptr<IBasePopupFactory<RewardablePopupView>> popupFactory)
    : _popupFactory(std::move(popupFactory)) {}

RewardablePopupView* RewardablePopupFactory::Create(RectTransform* parent) {
    if (!_popupFactory) throw std::runtime_error("RewardablePopupFactory: no popup factory");
    RewardablePopupView* popup = _popupFactory->Create(parent);
    // The claim starts on the factory's task scope, not the popup's, so closing the popup does not
    // end it. The action captures the factory itself, which must therefore outlive the popups it
    // makes.
    popup->claimAction = [this](ObjectRef<RewardablePopupView> claimed, RewardDto reward) {
        _tasks.Start(Claim(std::move(claimed), std::move(reward)), "claim a reward");
    };
    return popup;
}

Task<> RewardablePopupFactory::Claim(ObjectRef<RewardablePopupView> popup, RewardDto reward) {
    if (!popup) co_return;
    // Taken while the popup lives: the rest of the claim may run after it is gone.
    const std::shared_ptr<RewardService> rewardService = popup->Rewards();
    const std::shared_ptr<IElementService> elementService = popup->Elements();
    const ObjectRef<PopupHub> hub = popup->Hub();
    CancellationTokenSource source;
    // Runs beside the claim on the popup's tasks; cancelling the source below is what ends it.
    popup->Tasks().Start(popup->RunSpinner(source.Token()), "turn the claim spinner");

    std::optional<CollectResponseDto> answer;
    // Kept rather than thrown at once, so that the spinner stops and the popup closes after a
    // failed collection too.
    std::exception_ptr failure;
    try {
        if (!rewardService) throw std::runtime_error("RewardablePopupView: no reward service");
        auto collected = rewardService->Collect(std::move(reward));
        answer = co_await collected;
    } catch (const OperationCanceledException&) {
        // A cancelled claim leaves at once, skipping the close and everything after it.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    source.Cancel();
    source.Dispose();
    // The popup may have gone while the collection was awaited.
    if (popup) {
        try {
            co_await popup->Close();
        } catch (const OperationCanceledException&) {
            // The popup went another way; unless the claim itself has ended, it goes on.
        }
        co_await Checkpoint();
    }
    // Not shown to the player: the log has it, and the reward stays pending.
    if (failure) std::rethrow_exception(failure);

    if (!answer || !answer->new_elements || answer->new_elements->empty()) co_return;
    // The delay uses the factory's token because the popup, and its tasks with it, may no longer
    // exist.
    co_await Delay(PackPopupDelay, _tasks.Token());
    std::vector<std::shared_ptr<Element>> elements;
    for (const ElementDto& dto : *answer->new_elements) {
        // With no element service each lookup gives null, so the list stays empty and no pack
        // opens.
        auto element = elementService ? elementService->GetElement(dto.elem_name) : nullptr;
        // The pack shows only what the catalogue holds: a tile of a missing element would open nothing.
        if (!element) {
            Log::Error("RewardablePopupView: the new element '{}' is not in the catalogue",
                       dto.elem_name.value_or(""));
            continue;
        }
        elements.push_back(std::move(element));
    }
    if (elements.empty()) co_return;
    // The hub is held by reference through all the waits; if it has gone, the claim ends quietly.
    if (PopupHub* target = hub.Get()) target->OpenElementPackPopup(elements);
}

namespace {

// A three-quarter ring with a bright head, turned by the spinner.
std::shared_ptr<Sprite> RingSprite(const SceneObject& object) {
    // The texture needs the renderer of the object's UI context; without one there is no sprite
    // and the template falls back to a plain tint.
    UIContext* ui = UIContext::Of(object);
    IRenderer* renderer = ui ? ui->Renderer() : nullptr;
    if (!renderer) return nullptr;
    constexpr int Size = 96;
    auto texture = renderer->CreateTexture(UiSprites::Draw(Size, Size, [](float u, float v) {
        const float x = u - 0.5f, y = 0.5f - v;
        const float r = std::hypot(x, y) * Size;
        // Opacity peaks at radius 38 and fades to nothing 8 pixels either side: 42 gives 0.5,
        // while 30 and 46 give 0. The outer edge stays inside the half size of 48.
        const float band = std::clamp(1 - std::abs(r - 38) / 8, 0.f, 1.f);
        // Maps the angle from -π..π to 0..1. Values under 0.25, where x and y are both negative,
        // form the gap; the rest blends from border to accent colour, so 0.625 is halfway.
        const float turn = (std::atan2(y, x) + std::numbers::pi_v<float>) / (2 * std::numbers::pi_v<float>);
        if (turn < 0.25f) return Color::Clear();
        const Color c = Color::Lerp(Theme::PanelBorder, Theme::Accent, (turn - 0.25f) / 0.75f);
        return c.WithAlpha(band);
    }));
    return texture ? Sprite::Create(std::move(texture)) : nullptr;
}

} // namespace

Template RewardablePopupView::MakeTemplate() {
    return [](RectTransform* parent, DiContainer& container) -> SceneObject* {
        constexpr Vector2 PanelSize{960, 1000};
        auto& root = PopupTemplate::MakeRoot(parent, "RewardablePopupView");
        auto& popup = root.AddComponent<RewardablePopupView>();
        auto& panel = PopupTemplate::MakePanel(root, PanelSize);
        PopupTemplate::AddTitle(panel, TitleText);
        auto& close = TemplateKit::Anchored(panel, "CloseButton", {1, 1}, {-20, -20}, {90, 90});
        popup.closeButton = &TemplateKit::MakeButton(close, Theme::Error, "X");

        // Up to three items to a row, centred; a second row below for more.
        constexpr float Spacing = 24;
        const float blockHeight = 2 * SkuViewTemplates::LargeSize.y + Spacing;
        auto& block = TemplateKit::Row(panel, "SkuBlock", 150, blockHeight, Theme::Margin, Theme::Margin);
        auto& grid = block.AddComponent<GridLayoutGroup>();
        grid.cellSize = SkuViewTemplates::LargeSize;
        grid.spacing = {Spacing, Spacing};
        grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 3;
        grid.childAlignment = TextAnchor::MiddleCenter;
        popup.skuBlock = &block;

        popup.claimButton =
            PopupTemplate::AddBottomButton(panel, "ClaimButton", ClaimText).GetComponent<Button>();
        auto& spinner = TemplateKit::Anchored(panel, "Spinner", {0.5f, 0},
                                              {0, Theme::Margin + Theme::ButtonHeight / 2}, {112, 112});
        // Rotation goes around the pivot; off centre, the ring would swing instead of spinning in
        // place.
        spinner.Transform().pivot = {0.5f, 0.5f};
        popup.spinner = &TemplateKit::Fill(spinner, Color::White());
        popup.spinner->sprite = RingSprite(spinner);
        if (!popup.spinner->sprite) popup.spinner->color = Theme::Accent;
        // Hidden until a claim runs the spinner.
        spinner.SetActive(false);

        PopupTemplate::AddSpinner(root, popup);
        // Missing services do not stop the popup from being built; they show at use: SetSkus
        // throws without the view factory, and a claim fails without the reward service.
        popup.Construct(container.TryResolve<ISkuViewFactory>(), container.TryResolve<RewardService>(),
                        container.TryResolve<IElementService>());
        popup.Inject(container);
        return &root;
    };
}
