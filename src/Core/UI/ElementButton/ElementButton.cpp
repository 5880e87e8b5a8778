/*
 * Shows one element on a tile and keeps its picture current. SetElement is the way in: it moves
 * the icon subscription to the new element, then sets the name, flask, mark and icon. Later
 * picture changes arrive through that subscription and are faded in. Construct has to come before
 * the first element, because the colours, flask sprites and default icon are reached through what
 * it stores. One cancellation source, made with the tile, ties its tweens to the tile's life.
 */
#include "Core/UI/ElementButton/ElementButton.h"

#include "Core/UI/ElementButton/ElementText.h"
#include "Core/UI/ElementButton/IElementViewConfig.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Core/UI/UiSprites.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Text/TextInfo.h"
#include "Platform/Tween/RectTransformTweens.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/Tween/UITweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LongPressDetector.h"
#include "Platform/UI/Mask.h"
#include "Platform/UI/Text.h"
#include "Service/Elements/IElementIconService.h"

using namespace Platform;

namespace {

// The first letter of a name, upper-cased, for the placeholder.
std::string Initial(const std::string& name) {
    if (name.empty()) return "?";
    std::size_t length = 1;
    // The first byte of a UTF-8 character tells its length. In "élan" it is 0xC3, so two bytes are
    // kept; keeping one would cut the letter in half.
    const auto first = static_cast<unsigned char>(name[0]);
    if (first >= 0xF0)
        length = 4;
    else if (first >= 0xE0)
        length = 3;
    else if (first >= 0xC0)
        length = 2;
    return TextInfo::ToUpper(name.substr(0, std::min(length, name.size())));
}

} // namespace

void ElementButton::Construct(std::shared_ptr<IElementViewConfig> elementViewConfig,
                              std::shared_ptr<IElementIconService> elementIconService) {
    _elementViewConfig = std::move(elementViewConfig);
    _elementIconService = std::move(elementIconService);
    if (elementText) elementText->Construct(_elementViewConfig);
    if (button) _clickSubscription = button->onClick.AddListener([this] { OnClick(); });
}

// Cancelling ends the fades and scale tweens linked to the token. With the source reset, a late
// icon change is ignored and a late animation jumps to its end scale.
void ElementButton::OnDestroy() {
    if (_cancellationTokenSource) {
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource->Dispose();
        _cancellationTokenSource.reset();
    }
    Unsubscribe();
}

void ElementButton::OnClick() {
    // The element may be null here, as for a tile the factory made without one, so handlers have
    // to allow for it.
    if (ClickAction) ClickAction(_element);
}

void ElementButton::Subscribe() {
    if (!_element) return;
    _iconSubscription = _element->OnIconChanged.Subscribe([this] { OnIconChanged(); });
}

void ElementButton::Unsubscribe() {
    _iconSubscription.Unsubscribe();
}

void ElementButton::SetElement(std::shared_ptr<Element> elem) {
    // Comes before the early return below, so binding the same element again still brings back a
    // hidden tile.
    Object().SetActive(true);
    if (_element) {
        // Another object of the same name may carry a picture the held one lacks: only the very same
        // element changes nothing.
        if (elem == _element) return;
        // Done while the old element is still held; otherwise its picture changes would go on
        // starting fades on this tile.
        Unsubscribe();
    }
    _element = std::move(elem);
    // A null or nameless element gets only the unknown name: no subscription, flask or icon is set
    // up for it.
    if (!_element || _element->Name.empty()) {
        Element unknown;
        unknown.Name = UnknownName;
        if (elementText) elementText->SetElementName(unknown);
        return;
    }
    // Subscribed before SetIcon, which may start a load, so that the load's result is not missed.
    Subscribe();
    if (elementText) elementText->SetElementName(*_element);
    if (flaskImage && _elementViewConfig)
        flaskImage->sprite = _elementViewConfig->FlaskSprite(_element->Rarity);
    // Copied at binding and read by ShowIcon, so it has to be set before SetIcon. A later change
    // of IsClosed shows only after a new binding.
    _closed = _element->IsClosed;
    UpdateFirstEver();
    SetIcon(*_element);
}

// Asks for a load only when there is no picture yet, then draws at once, so the placeholder stands
// in meanwhile. The drawing uses the bound element, not the argument: bind the element first.
void ElementButton::SetIcon(const Element& element) {
    if (!element.Icon() && element.LoadIconAction) element.LoadIconAction();
    ShowIcon();
}

void ElementButton::ShowIcon() {
    Image* icon = imageIcon.Get();
    if (!icon || !_element) return;
    const auto& sprite = _element->Icon();
    // The service's default picture counts as no picture. Without the service only a missing
    // sprite does.
    const bool placeholder =
        !sprite || (_elementIconService && sprite == _elementIconService->GetDefaultIcon());
    Color color = Color::White();
    if (placeholder) {
        icon->sprite = UiSprites::Of(Object()).face;
        icon->type = Image::Type::Sliced;
        icon->sliceBorder = UiSprites::FaceBorder;
        icon->sliceScale = 0.5f;
        if (_elementViewConfig) color = _elementViewConfig->RarityFillColor(_element->Rarity);
    } else {
        icon->sprite = sprite;
        // Undoes the sliced type that an earlier placeholder may have left on the same image.
        icon->type = Image::Type::Simple;
    }
    icon->preserveAspect = true;
    if (_closed && _elementViewConfig)
        if (const auto material = _elementViewConfig->ClosedMaterial()) {
            const Color tint = material->tint;
            // The tint darkens the colour but replaces its alpha: a red of 0.8 under a tint of 0.5
            // becomes 0.4, and a tint alpha of 0.7 gives exactly 0.7.
            color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, tint.a};
        }
    icon->color = color;
    if (initialText) {
        initialText->Object().SetActive(placeholder);
        initialText->text = Initial(_element->Name);
    }
}

void ElementButton::OnIconChanged() {
    if (!_cancellationTokenSource) return;
    FadeIcon(ObjectRef<ElementButton>(this), _cancellationTokenSource->Token()).Forget();
}

// Static and given a reference to the tile, because the coroutine can outlive it: after the first
// wait the reference is tested before use. Fading out and in takes 0.3 s each, 0.6 s together.
Task<> ElementButton::FadeIcon(ObjectRef<ElementButton> self, CancellationToken token) {
    try {
        TweenManager* tweens = SceneTweens::Find(self->Object());
        Image* icon = self->imageIcon.Get();
        // With nothing to run a tween on, the new picture is shown at once.
        if (!tweens || !icon) {
            self->ShowIcon();
            co_return;
        }
        co_await UITweens::Fade(*tweens, *icon, 0, IconFadeDuration).SetLink(token).AwaitCompletion();
        if (!self || token.IsCancellationRequested()) co_return;
        // The swap happens while the icon is invisible. ShowIcon also sets the final alpha, so
        // that is saved, zeroed in the same step and used as the target: a closed tile with tint
        // alpha 0.7 fades in to 0.7, not to 1.
        self->ShowIcon();
        icon = self->imageIcon.Get();
        if (!icon) co_return;
        const float alpha = icon->color.a;
        icon->color.a = 0;
        co_await UITweens::Fade(*tweens, *icon, alpha, IconFadeDuration).SetLink(token).AwaitCompletion();
    } catch (const OperationCanceledException&) {
    }
}

void ElementButton::TextSwitch(bool isOn) {
    if (elementTextContainer) elementTextContainer->SetActive(isOn);
}

void ElementButton::IconSwitch(bool isOn) {
    if (iconContainer) iconContainer->SetActive(isOn);
}

void ElementButton::TurnOffTextBackground() {
    if (elementText) elementText->TurnOffBackground();
}

Task<> ElementButton::Animate(float from, float to, bool outBack) {
    TweenManager* tweens = SceneTweens::Find(Object());
    // A negative start means "from the current scale", so hiding a half-grown tile does not make
    // it jump to full size first.
    if (from >= 0) Transform().localScale = {from, from};
    // Without tweens, or once the tile is being destroyed, the end scale is set directly and the
    // task is already complete.
    if (!tweens || !_cancellationTokenSource) {
        Transform().localScale = {to, to};
        return CompletedTask();
    }
    auto tween = RectTransformTweens::Scale(*tweens, Transform(), to, AnimationDuration);
    // OutBack overshoots the target a little before settling; InBack swells slightly before
    // shrinking.
    tween.SetEase(outBack ? Ease::OutBack : Ease::InBack).SetLink(_cancellationTokenSource->Token());
    return tween.AwaitCompletion();
}

Task<> ElementButton::PlayShowAnimation() {
    return Animate(0, 1, true);
}

Task<> ElementButton::PlayHideAnimation() {
    return Animate(-1, 0, false);
}

// Drops the element and the owner's handlers, so a reused tile cannot call its previous owner. The
// click subscription stays, because Construct makes it only once.
void ElementButton::Clear() {
    Unsubscribe();
    _element.reset();
    ClickAction = nullptr;
    RemoveElementAction = nullptr;
    if (longPressDetector) longPressDetector->OnLongPress.RemoveAllListeners();
}

void ElementButton::Initialize(const PooledData<std::shared_ptr<Element>>& data) {
    SetElement(data.Item());
    PlayShowAnimation().Forget();
}

// Reads the button alone; a tile without a button is not interactable.
bool ElementButton::IsInteractable() const {
    return button && button->interactable;
}

void ElementButton::SetInteractable(bool value) {
    if (button) button->interactable = value;
    // Switched along with the button, so a disabled tile does not catch touches either.
    if (canvasGroup) canvasGroup->blocksRaycasts = value;
}

void ElementButton::SetShowFirstEver(bool value) {
    _showFirstEver = value;
    UpdateFirstEver();
}

// The mark needs the owner's flag and a bound element that is FirstEver. Both setters end up here,
// so their order does not matter.
void ElementButton::UpdateFirstEver() {
    if (firstEverTransform) firstEverTransform->SetActive(_showFirstEver && _element && _element->FirstEver);
}

namespace {

constexpr float NameHeight = 40; // the name label's strip at the tile's bottom

} // namespace

Template ElementButton::MakeTemplate() {
    return [](RectTransform* parent, DiContainer& container) -> SceneObject* {
        auto& root = TemplateKit::Root(parent, "ElementButton");
        root.Transform().sizeDelta = {180, 216};
        TemplateKit::Fill(root, Color::Clear(), true);
        auto& view = root.AddComponent<ElementButton>();
        view.canvasGroup = &root.AddComponent<CanvasGroup>();
        view.button = &root.AddComponent<Button>();
        view.button->transition = Selectable::Transition::None;
        view.longPressDetector = &root.AddComponent<LongPressDetector>();

        // The name keeps its height in short cells; the flask and the icon take what is left.
        auto& body = TemplateKit::Stretched(root, "Body");
        // In the default tile, 216 high, the body gets 176; in a cell 120 high it gets 80.
        body.Transform().SetOffsets({0, NameHeight}, {0, 0});
        auto& flask = TemplateKit::Stretched(body, "Flask");
        view.flaskImage = &TemplateKit::Fill(flask, Color::White());
        view.flaskImage->preserveAspect = true;

        auto& icons = TemplateKit::Stretched(body, "IconContainer");
        // Fractions of the body: 40% of its width and 52% of its height, about 72 by 92 in the
        // default tile.
        icons.Transform().anchorMin = {0.3f, 0.1f};
        icons.Transform().anchorMax = {0.7f, 0.62f};
        view.iconContainer = &icons;
        view.imageIcon = &TemplateKit::Fill(TemplateKit::Stretched(icons, "Icon"), Color::White());
        auto& initial =
            TemplateKit::Label(TemplateKit::Stretched(icons, "Initial"), "", Theme::BodySize, Color::White());
        initial.fontStyle = FontStyle::Bold;
        // Off so that markup characters in a name appear as they are; the name label does the
        // same.
        initial.supportRichText = false;
        initial.resizeTextForBestFit = true;
        initial.resizeTextMinSize = 12;
        view.initialText = &initial;

        auto& mark = TemplateKit::Anchored(root, "FirstEver", {1, 1}, {-26, -26}, {52, 52});
        TemplateKit::Label(mark, "\u2605", 44, Theme::StarLit).fontStyle = FontStyle::Bold;
        mark.SetActive(false);
        view.firstEverTransform = &mark;

        auto& label = TemplateKit::Stretched(root, "ElementTextContainer");
        // Both anchors lie on the bottom edge, so the strip follows the tile's width but not its
        // height.
        label.Transform().anchorMin = {0, 0};
        label.Transform().anchorMax = {1, 0};
        label.Transform().SetOffsets({0, 0}, {0, NameHeight});
        view.elementTextContainer = &label;
        auto& text = label.AddComponent<ElementText>();
        text.backgroundText =
            &TemplateKit::Rounded(TemplateKit::Stretched(label, "Background"), Color::White(), 16);
        text.innerBackgroundText =
            &TemplateKit::Rounded(TemplateKit::Stretched(label, "InnerBackground", 3), Color::White(), 14);
        auto& frame = TemplateKit::Stretched(label, "Frame");
        frame.Transform().SetOffsets({10, 2}, {-10, -2});
        // Cuts off a long name at the frame, since the label below is allowed to overflow.
        frame.AddComponent<Mask>();
        text.parentRectTransform = &frame;
        auto& name = TemplateKit::Label(TemplateKit::Stretched(frame, "Text"), "", 26, Color::White());
        name.fontStyle = FontStyle::Bold;
        name.horizontalOverflow = HorizontalWrapMode::Overflow;
        name.verticalOverflow = VerticalWrapMode::Overflow;
        name.supportRichText = false;
        text.textComponent = &name;
        view.elementText = &text;

        // Comes last because Construct uses the button and elementText set above. The icon service
        // is optional.
        view.Construct(container.Resolve<IElementViewConfig>(), container.TryResolve<IElementIconService>());
        return &root;
    };
}
