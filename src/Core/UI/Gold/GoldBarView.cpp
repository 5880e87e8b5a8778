/*
 * Shows the gold amount and keeps it current. Build lays out the coin and the label and hands over
 * the service, Start subscribes and writes the present amount at once, and each later change is
 * counted from the last recorded amount to the new one. Construct has to run before Start, which
 * otherwise logs an error and leaves the label as it was built.
 */
#include "Core/UI/Gold/GoldBarView.h"

#include <string>

#include "Core/UI/CounterIcons.h"
#include "Core/UI/CountingText.h"
#include "Core/UI/RewardablePopup/RewardAnimation.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Text.h"
#include "Service/Gold/GoldService.h"

using namespace Platform;

void GoldBarView::Construct(std::shared_ptr<GoldService> goldService) {
    _goldService = std::move(goldService);
}

void GoldBarView::Start() {
    if (!_goldService) {
        Log::Error("The gold counter has no gold service");
        return;
    }
    _goldSubscription =
        _goldService->GoldChanged.Subscribe([this](int from, int to) { OnGoldChanged(from, to); });
    _currentGold = _goldService->GetCurrentGold();
    if (Text* label = goldText.Get()) label->text = std::to_string(_currentGold);
}

void GoldBarView::OnGoldChanged(int oldGold, int newGold) {
    if (newGold > oldGold)
        if (RewardAnimation* icons = rewardAnimation.Get())
            icons->Tasks().Start(icons->RunEnergyChangedAnimation(IconRadius), "gold icons");
    // The count starts from the amount recorded here, not from oldGold, and the new amount is
    // recorded before the count has run. On a change from 100 to 150, CurrentGold() gives 150 at
    // once while the label is still on its way there.
    const int shown = _currentGold;
    _currentGold = newGold;
    if (Text* label = goldText.Get()) CountingText::Count(*label, shown, newGold, CountDuration);
}

GoldBarView& GoldBarView::Build(SceneObject& parent, DiContainer& container) {
    auto& root = TemplateKit::Stretched(parent, "GoldBarView");
    auto& view = root.AddComponent<GoldBarView>();
    // The coin spans 8 to 72, so its middle is at 40, where the icons are aimed. The label starts
    // at 76 and is width - 88 wide, which leaves 12 free at the right edge.
    const float width = parent.Transform().rect().width, height = parent.Transform().rect().height;
    // Room for six digits beside the coin.
    TemplateKit::Label(TemplateKit::Place(root, "Coin", 8, 0, 64, height), "\u25CF", 44, Theme::StarLit)
        .fontStyle = FontStyle::Bold;
    auto& label = TemplateKit::Label(TemplateKit::Place(root, "GoldText", 76, 0, width - 88, height), "0", 34,
                                     Theme::Text, TextAnchor::MiddleLeft);
    label.fontStyle = FontStyle::Bold;
    view.goldText = &label;
    // The coins fly into the middle of the coin.
    view.rewardAnimation = CounterIcons::Add(
        root, {40, height / 2},
        [](SceneObject& icon) {
            TemplateKit::Label(TemplateKit::Stretched(icon, "Coin"), "\u25CF", 40, Theme::StarLit);
        },
        container);
    view.Construct(container.Resolve<GoldService>());
    return view;
}
