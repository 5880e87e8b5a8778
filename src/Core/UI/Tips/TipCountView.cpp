/*
 * Shows the number of hints and keeps it current. Build creates the label, the disc and the flying
 * icons, links them to the view and passes in the service through Construct, which has to happen
 * before Start. Start subscribes to count changes and shows the first value; from then on
 * OnTipCountChanged updates the label.
 */
#include "Core/UI/Tips/TipCountView.h"

#include <string>

#include "Core/UI/CounterIcons.h"
#include "Core/UI/RewardablePopup/RewardAnimation.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Text.h"
#include "Service/Tips/ITipService.h"

using namespace Platform;

void TipCountView::HintDisc(SceneObject& object, int fontSize) {
    // Half the height as radius gives a circle only on a square object, which must already have
    // its size.
    TemplateKit::Rounded(object, Theme::Accent, object.Transform().rect().height / 2);
    TemplateKit::Label(TemplateKit::Stretched(object, "Mark"), "?", fontSize, Theme::Panel).fontStyle =
        FontStyle::Bold;
}

void TipCountView::Construct(std::shared_ptr<ITipService> tipService) {
    _tipService = std::move(tipService);
}

void TipCountView::Start() {
    if (!_tipService) {
        Log::Error("The hint counter has no hint service");
        return;
    }
    _tipSubscription =
        _tipService->TipCountChanged.Subscribe([this](int from, int to) { OnTipCountChanged(from, to); });
    // The first count is written directly and not through OnTipCountChanged, so opening the screen
    // flies no icons.
    _currentTipCount = _tipService->GetCurrentTipCount();
    if (Text* label = tipCountText.Get()) label->text = std::to_string(_currentTipCount);
}

void TipCountView::OnTipCountChanged(int oldTipCount, int newTipCount) {
    // A count that falls or stays the same only updates the label.
    if (newTipCount > oldTipCount)
        if (RewardAnimation* icons = rewardAnimation.Get())
            icons->Tasks().Start(icons->RunEnergyChangedAnimation(IconRadius), "hint icons");
    _currentTipCount = newTipCount;
    if (Text* label = tipCountText.Get()) label->text = std::to_string(newTipCount);
}

TipCountView& TipCountView::Build(SceneObject& parent, DiContainer& container) {
    auto& root = TemplateKit::Stretched(parent, "TipCountView");
    auto& view = root.AddComponent<TipCountView>();
    // The parent must already be laid out, since positions come from its current size. In a parent
    // of 200 by 100 the disc starts 22 from the top and the label is 114 wide, ending 8 short of
    // the right edge.
    const float width = parent.Transform().rect().width, height = parent.Transform().rect().height;
    constexpr float Disc = 56;
    HintDisc(TemplateKit::Place(root, "TipIcon", 12, (height - Disc) / 2, Disc, Disc), 32);
    auto& label = TemplateKit::Label(TemplateKit::Place(root, "TipCountText", 78, 0, width - 86, height), "0",
                                     34, Theme::Text, TextAnchor::MiddleLeft);
    label.fontStyle = FontStyle::Bold;
    view.tipCountText = &label;
    // The icons are given the disc's centre, 12 + 28 = 40 from the left.
    view.rewardAnimation = CounterIcons::Add(
        root, {12 + Disc / 2, height / 2}, [](SceneObject& icon) { HintDisc(icon, 28); }, container);
    // If this yields no service, the counter is still built; Start then logs an error and the
    // label stays at "0".
    view.Construct(container.TryResolve<ITipService>());
    return view;
}
