/*
 * Builds one day's block and switches it to its claimed look. Build computes the free area between
 * title and button and stores it; FitRewards later scales the row of items to that area, once
 * their number is known. The popup that owns the block fills in the title and wires the claim
 * button.
 */
#include "Core/UI/DailyBonus/DailyBonusBlockView.h"

#include <algorithm>
#include <string>

#include "Core/UI/Sku/SkuViewTemplates.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/GridLayoutGroup.h"
#include "Platform/UI/Text.h"

using namespace Platform;

namespace {

constexpr float TitleHeight = 64;
constexpr float ButtonHeight = 84;
constexpr float Inset = 16;
constexpr float Spacing = 12;

} // namespace

void DailyBonusBlockView::SetClaimed() {
    if (rewardContainer) rewardContainer->SetActive(false);
    if (claimButton) claimButton->Object().SetActive(false);
    if (claimedIcon) claimedIcon->SetActive(true);
}

// The row is count cells plus the gaps between them. With cells of 100 by 120 and an area of 264
// by 208, three items need 3 * 100 + 2 * 12 = 324, so the scale is 264 / 324, about 0.81; one item
// stays at 1. A count of zero returns early, as count - 1 would wrap around in the unsigned type.
void DailyBonusBlockView::FitRewards(std::size_t count) {
    if (!rewardContainer || count == 0) return;
    const Vector2 cell = SkuViewTemplates::LargeSize;
    const float width = count * cell.x + (count - 1) * Spacing;
    const float scale = std::min({1.f, _area.x / width, _area.y / cell.y});
    auto& container = rewardContainer->Transform();
    container.sizeDelta = {width, cell.y};
    container.localScale = {scale, scale};
    // One column per item keeps them all in a single row.
    if (auto* grid = rewardContainer->GetComponent<GridLayoutGroup>())
        grid->constraintCount = static_cast<int>(count);
}

DailyBonusBlockView& DailyBonusBlockView::Build(SceneObject& parent, int number, Vector2 position,
                                                Vector2 size) {
    auto& root = TemplateKit::Place(parent, "DailyBonusBlockView" + std::to_string(number), position.x,
                                    position.y, size.x, size.y);
    auto& block = root.AddComponent<DailyBonusBlockView>();
    TemplateKit::Card(root, Theme::ButtonFace.WithAlpha(0.35f), Theme::Radius);
    block.titleText = &TemplateKit::Label(TemplateKit::Row(root, "Title", 8, TitleHeight, Inset, Inset), "",
                                          Theme::BodySize, Theme::Accent);

    // The items sit side by side in the middle, scaled down by FitRewards to the free area.
    block._area = {size.x - 2 * Inset, size.y - TitleHeight - ButtonHeight - 4 * Inset};
    // Distance from the block's top to the middle of the free area. A block 420 high has an area
    // of 420 - 64 - 84 - 64 = 208 and a middle of 8 + 64 + 16 + 104 = 192, so the items lie
    // between 88 and 296, above the button that starts at 320.
    const float middle = 8 + TitleHeight + Inset + block._area.y / 2;
    auto& rewards =
        TemplateKit::Anchored(root, "Rewards", {0.5f, 1}, {0, -middle}, SkuViewTemplates::LargeSize);
    // Centred, so that scaling in FitRewards shrinks the items towards the middle of the area.
    rewards.Transform().pivot = {0.5f, 0.5f};
    auto& grid = rewards.AddComponent<GridLayoutGroup>();
    grid.cellSize = SkuViewTemplates::LargeSize;
    grid.spacing = {Spacing, Spacing};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 1;
    grid.childAlignment = TextAnchor::MiddleCenter;
    block.rewardContainer = &rewards;

    // At most 260 wide, also in a much wider block.
    auto& claim = TemplateKit::Anchored(root, "ClaimButton", {0.5f, 0}, {0, Inset},
                                        {std::min(260.f, size.x - 2 * Inset), ButtonHeight});
    block.claimButton = &TemplateKit::MakeButton(claim, Theme::HistorySuccessful, ClaimText, Theme::BodySize);

    auto& claimed =
        TemplateKit::Anchored(root, "ClaimedIcon", {0.5f, 0.5f}, {0, -TitleHeight / 2}, {150, 150});
    // A radius of half the 150 side makes the square a disc.
    TemplateKit::Rounded(claimed, Theme::HistorySuccessful, 75);
    TemplateKit::Label(TemplateKit::Stretched(claimed, "Mark"), "\u2713", 96, Theme::Text);
    claimed.SetActive(false);
    block.claimedIcon = &claimed;
    return block;
}
