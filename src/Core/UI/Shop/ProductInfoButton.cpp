/*
 * Shows and hides a product card's tooltip with a scale tween, and builds the button with its
 * tooltip in code. Setup connects the tap to Toggle, and _toogle records the wanted state, which
 * changes as soon as a tween starts rather than when it ends.
 */
#include "Core/UI/Shop/ProductInfoButton.h"

#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/RectTransformTweens.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

using namespace Platform;

void ProductInfoButton::Setup(const std::string& desc, PopupHub* popupHub) {
    if (button) _click = button->onClick.AddListener([this] { Toggle(); });
    if (text) text->text = desc;
    _popupHub = popupHub;
}

void ProductInfoButton::Toggle() {
    if (_toogle)
        HideTooltip();
    else
        ShowTooltip();
}

void ProductInfoButton::ShowTooltip() {
    // Closes the other tooltips of the top popup first; without a hub or an open popup this step
    // is skipped.
    if (PopupHub* hub = _popupHub.Get())
        if (BasePopup* top = hub->CurrentPopup.Get())
            for (ProductInfoButton* other : top->Object().GetComponentsInChildren<ProductInfoButton>(true))
                if (other != this) other->HideTooltip();
    if (!background) return;
    _toogle = true;
    // A hide tween still under way would switch the tooltip off at its end, so it is stopped
    // before showing.
    _tween.Kill();
    background->SetActive(true);
    background->Transform().localScale = {0, 0};
    if (TweenManager* tweens = SceneTweens::Find(Object())) {
        _tween = RectTransformTweens::Scale(*tweens, background->Transform(), 1, TweenTime);
        _tween.SetEase(Ease::OutBack);
    } else {
        background->Transform().localScale = {1, 1};
    }
}

void ProductInfoButton::HideTooltip() {
    // A tooltip that is not shown returns here, so ShowTooltip can call this on every other
    // button.
    if (!_toogle || !background) return;
    _toogle = false;
    _tween.Kill();
    TweenManager* tweens = SceneTweens::Find(Object());
    if (!tweens) {
        background->SetActive(false);
        return;
    }
    _tween = RectTransformTweens::Scale(*tweens, background->Transform(), 0, TweenTime);
    // The callback holds a reference to the tooltip, not to this button, and looks it up again
    // when the tween ends.
    _tween.SetEase(Ease::InBack).OnComplete([tooltip = background] {
        if (SceneObject* shown = tooltip.Get()) shown->SetActive(false);
    });
}

ProductInfoButton& ProductInfoButton::Build(SceneObject& parent, Vector2 position) {
    auto& object = TemplateKit::Anchored(parent, "ProductInfoButton", {1, 1}, position, {64, 64});
    auto& info = object.AddComponent<ProductInfoButton>();
    info.button = &TemplateKit::MakeButton(object, Theme::PanelBorder, "i", Theme::SmallSize);
    // Below the button, its left edge under the button's.
    auto& tooltip = TemplateKit::Anchored(object, "Tooltip", {0, 0}, {0, -12}, {560, 150});
    tooltip.Transform().pivot = {0, 1};
    TemplateKit::Rounded(tooltip, Theme::Toast, Theme::Radius, true);
    info.text =
        &TemplateKit::Label(TemplateKit::Stretched(tooltip, "Text", 16), "", Theme::SmallSize, Theme::Text);
    // Hidden from the start, to agree with _toogle being false.
    tooltip.SetActive(false);
    info.background = &tooltip;
    return info;
}
