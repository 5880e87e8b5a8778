/*
 * Shows the days of the daily bonus, lets the current one be claimed and counts down to the next
 * reward. Open takes a DailyBonusParam, sets up each block by its day, creates the reward items
 * and fixes the time that Update then counts towards. A tap on the current day starts Claim, which
 * runs the action from the parameter and closes the popup if that fails. InjectServices has to
 * come before Open, which needs the item factory as soon as a day has items.
 */
#include "Core/UI/DailyBonus/DailyBonusPopup.h"

#include <chrono>
#include <stdexcept>
#include <string>

#include "Core/UI/DailyBonus/DailyBonusBlockView.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/Popup/PopupTemplate.h"
#include "Core/UI/Sku/ISkuViewFactory.h"
#include "Core/UI/Sku/SkuView.h"
#include "Core/UI/Sku/SkuViewParams.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Time/TimeSpan.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

using namespace Platform;

void DailyBonusPopup::InjectServices(DiContainer& container) {
    _skuViewFactory = container.TryResolve<ISkuViewFactory>();
    _crashlytics = container.TryResolve<Firebase::Crashlytics>();
}

void DailyBonusPopup::Initialize() {
    BasePopup::Initialize();
    // Gives the countdown a defined start until Open sets the real time.
    _nextRewardTime = DateTime::Now();
}

Task<> DailyBonusPopup::Open(std::any param) {
    const auto* given = std::any_cast<DailyBonusParam>(&param);
    if (!given) throw std::invalid_argument("Invalid param type for DailyBonusPopup");
    _param = *given;
    const auto& config = _param->DailyBonusConfig;
    const int rewardDay = _param->RewardDay;
    // Stops at the shorter of the two lists, so extra rewards or extra blocks are left alone.
    for (std::size_t i = 0; i < config.Rewards.size() && i < dailyBonusBlockViews.size(); ++i) {
        DailyBonusBlockView* block = dailyBonusBlockViews[i].Get();
        if (!block) continue;
        if (block->titleText) block->titleText->text = "Day " + std::to_string(i + 1);
        const int day = static_cast<int>(i);
        // RewardDay counts from zero: with 2, the blocks "Day 1" and "Day 2" are claimed, "Day 3"
        // can be claimed, and later days lose their button but still show their rewards.
        if (day < rewardDay) {
            block->SetClaimed();
        } else if (day == rewardDay) {
            if (block->claimButton)
                listeners.push_back(block->claimButton->onClick.AddListener(
                    [this, block] { Tasks().Start(Claim(block), "claim the daily bonus"); }));
        } else if (block->claimButton) {
            block->claimButton->Object().SetActive(false);
        }
        const auto& skus = config.Rewards[i].skus;
        if (!skus || !block->rewardContainer) continue;
        if (!_skuViewFactory) throw std::runtime_error("DailyBonusPopup: no reward-item factory");
        for (const SkuDto& sku : *skus)
            _skuViewFactory->Create(SkuViewParams(&block->rewardContainer->Transform(), sku, true));
        // Comes after the loop because the scale depends on the number of items.
        block->FitRewards(skus->size());
    }

    const DateTime now = DateTime::Now();
    if (_param->NextRewardTime < now) {
        // The next occurrence of the rewarding time of day.
        const Ticks timeOfDay = now.WallTicks() % std::chrono::days(1);
        const Ticks midnight = now.WallTicks() - timeOfDay;
        // With a rewarding time of 08:00, a popup opened at 07:00 counts to 08:00 today and one
        // opened at 09:30 to 08:00 tomorrow. At exactly 08:00 it is tomorrow too, since the
        // comparison is strict.
        const int days = config.RewardingTime > timeOfDay ? 0 : 1;
        _nextRewardTime =
            DateTime::FromTicks(midnight + config.RewardingTime + days * Ticks(std::chrono::days(1)))
                .AsLocal();
    } else {
        _nextRewardTime = _param->NextRewardTime;
    }
    // Fills the timer before the popup opens, so it does not appear with an empty text.
    Update(0);
    return BasePopup::Open(std::move(param));
}

void DailyBonusPopup::Update(float) {
    if (timerText) timerText->text = TimerPrefix + FormatCountdown(_nextRewardTime - DateTime::Now());
}

// Disables the button before the first wait, so a second tap cannot start another claim. Success
// returns without closing the popup here; a failure is reported to Crashlytics, or to the log
// without it, and then closes the popup.
Task<> DailyBonusPopup::Claim(DailyBonusBlockView* block) {
    if (block && block->claimButton) block->claimButton->interactable = false;
    if (!_param || !_param->ClaimAction) co_return;
    std::string failure;
    try {
        co_await _param->ClaimAction();
    } catch (const OperationCanceledException&) {
        // Cancellation is passed on, so it is neither reported as a failure nor closes the popup.
        throw;
    } catch (...) {
        failure = Log::Describe(std::current_exception());
    }
    if (failure.empty()) co_return;
    if (_crashlytics)
        _crashlytics->Log(failure);
    else
        Log::Error("{}", failure);
    if (PopupHub* hub = popupHub.Get()) Tasks().Start(hub->CloseCurrentPopup(), "close the daily bonus");
}

Template DailyBonusPopup::MakeTemplate() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        constexpr float BlockWidth = 296, BlockHeight = 420, Gap = 24;
        // Three blocks and two gaps take 3 * 296 + 2 * 24 = 936 units, with a margin on either
        // side.
        constexpr float PanelWidth = 3 * BlockWidth + 2 * Gap + 2 * Theme::Margin;
        // The timer row ends at the margin plus 90 + 64 = 154, so the blocks start 16 units below
        // it.
        constexpr float BlocksTop = Theme::Margin + 90 + 80;
        constexpr float PanelHeight = BlocksTop + 3 * BlockHeight + 2 * Gap + Theme::Margin;
        auto& root = PopupTemplate::MakeRoot(parent, "DailyBonusPopup");
        auto& popup = root.AddComponent<DailyBonusPopup>();
        auto& panel = PopupTemplate::MakePanel(root, {PanelWidth, PanelHeight});
        PopupTemplate::AddTitle(panel, TitleText);
        auto& close = TemplateKit::Anchored(panel, "CloseButton", {1, 1}, {-20, -20}, {90, 90});
        popup.closeButton = &TemplateKit::MakeButton(close, Theme::Error, "X");
        popup.timerText = &TemplateKit::Label(
            TemplateKit::Row(panel, "Timer", Theme::Margin + 90, 64, Theme::Margin, Theme::Margin), "",
            Theme::BodySize, Theme::Text);

        // Days 1 to 6 in two rows of three, day 7 across the third row.
        for (int i = 0; i < 7; ++i) {
            const int row = i / 3, column = i % 3;
            // Index 4, for example, is row 1 and column 1: its top is 444 below BlocksTop and its
            // left edge 320 right of the margin. Index 6 starts at the margin and is 936 wide.
            const float top = BlocksTop + row * (BlockHeight + Gap);
            const bool last = i == 6;
            const float x = Theme::Margin + (last ? 0 : column * (BlockWidth + Gap));
            const float width = last ? PanelWidth - 2 * Theme::Margin : BlockWidth;
            popup.dailyBonusBlockViews.emplace_back(
                &DailyBonusBlockView::Build(panel, i + 1, {x, top}, {width, BlockHeight}));
        }
        PopupTemplate::AddSpinner(root, popup);
        return &root;
    };
}
