/*
 * Shows the elements won in a pack and, on the add button, closes and passes them to the element
 * panel. Open runs Reveal: the closed box drops and shakes, smoke covers the swap to the open box,
 * and tiles fly out to their slots one by one. HideAddButton runs beside it and shows the button
 * after a delay or at the end of the reveal, whichever comes first. The factory fills the popup
 * and sets addAction, then does the adding on its own tasks, so it goes on after the popup has
 * closed. MakeTemplate builds the object tree that Reveal moves.
 */
#include "Core/UI/ElementPack/ElementPackPopup.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementButton/IElementButtonFactory.h"
#include "Core/UI/ElementPack/ElementPackPictures.h"
#include "Core/UI/FlexElements/FlexElementPanelView.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/Popup/PopupTemplate.h"
#include "Core/UI/PreparingDesk/SpriteAnimation.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Tween/RectTransformTweens.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

using namespace Platform;

namespace {

constexpr float DropTime = 0.5f;
constexpr float BoxShakeTime = 1.5f;
constexpr float BoxShakeStrength = 10;
constexpr int BoxShakeVibrato = 20;
constexpr float BoxShakeRandomness = 180;
// The boxes are swapped three frames into the smoke. The 3 + 27 frames waited in all equal ten
// smoke pictures times the frameDuration of 3 set in MakeTemplate.
constexpr int SmokeFramesBeforeOpen = 3;
constexpr int SmokeFramesAfterOpen = 27;
constexpr float TileFlyTime = 0.5f;
constexpr float OpenBoxShakeTime = 0.5f;
constexpr float OpenBoxShakeStrength = 0.5f;
constexpr int OpenBoxShakeVibrato = 5;
constexpr float OpenBoxShakeRandomness = 45;
constexpr float BadgeShrinkTime = 0.5f;
constexpr float ButtonPopTime = 0.5f;

} // namespace

void ElementPackPopup::Construct(std::shared_ptr<IElementButtonFactory> elementButtonFactory) {
    _elementButtonFactory = std::move(elementButtonFactory);
}

void ElementPackPopup::AddElements(std::vector<std::shared_ptr<Element>> elements) {
    // Replaces the list, not extends it. It has to be set before Open, because Reveal takes its
    // counts from it.
    _elements = std::move(elements);
}

void ElementPackPopup::Initialize() {
    BasePopup::Initialize();
    // Calls the overload without parameters, which hands the stored elements to addAction.
    if (addElementButton) _add = addElementButton->onClick.AddListener([this] { AddElements(); });
}

void ElementPackPopup::AddElements() {
    // Passes an ObjectRef to the popup, which the receiver can test later, as the popup may be
    // destroyed before the work is done.
    if (addAction) addAction(ObjectRef<ElementPackPopup>(this), _elements);
}

Task<> ElementPackPopup::Open(std::any param) {
    co_await BasePopup::Open(std::move(param));
    // Awaited, so Open completes only when the whole reveal has played.
    co_await Reveal();
}

Task<> ElementPackPopup::Reveal() {
    TweenManager& tweens = SceneTweens::Require(Object());
    if (countText) countText->text = std::to_string(_elements.size());
    CancellationTokenSource source;
    // Not awaited: its delay runs while the box and the tiles are animated. The token lets the end
    // of the reveal cut that delay short.
    Tasks().Start(HideAddButton(source.Token()), "show the add button");
    if (addElementButton) addElementButton->Object().SetActive(false);

    if (closedBox && openBoxParent) {
        RectTransform& box = closedBox->Transform();
        Tween drop = RectTransformTweens::AnchorPosY(tweens, box,
                                                     openBoxParent->Transform().anchoredPosition.y, DropTime);
        co_await drop.AwaitCompletion();
        // The turn rides on the x of the shaken value.
        Tween shake = tweens.Shake(
            [&box] {
                return Vector2{box.localRotation, 0};
            },
            [&box](Vector2 v) { box.localRotation = v.x; }, BoxShakeTime, Vector2{BoxShakeStrength, 0},
            BoxShakeVibrato, BoxShakeRandomness, false);
        // The two functions above hold a plain reference to the box's transform, so the tween is
        // tied to the box's life.
        SceneTweens::Bind(shake, closedBox->Liveness(), &box);
        co_await shake.AwaitCompletion();
    }

    if (smokeAnimation) {
        smokeAnimation->Object().SetActive(true);
        // Started without waiting, so the frame counts below run while the smoke plays.
        smokeAnimation->Tasks().Start(smokeAnimation->RunAnimation(false), "the pack's smoke");
    }
    co_await DelayFrame(SmokeFramesBeforeOpen, Tasks().Token());
    if (closedBox) closedBox->SetActive(false);
    if (openBoxParent) openBoxParent->SetActive(true);
    co_await DelayFrame(SmokeFramesAfterOpen, Tasks().Token());
    if (smokeAnimation) smokeAnimation->Object().SetActive(false);

    std::size_t remaining = _elements.size();
    // The smallest of the three limits. With 12 elements and ten slots ten tiles fly, and the
    // badge stops at 2 for those that get no tile.
    const std::size_t flying = std::min<std::size_t>({_elements.size(), MaxFlyingTiles, slots.size()});
    for (std::size_t i = 0; i < flying; ++i) {
        const std::shared_ptr<Element> element = _elements[i];
        --remaining;
        if (countText) countText->text = std::to_string(remaining);
        if (_elementButtonFactory && elementGroupContainer) {
            ElementButton* tile = _elementButtonFactory->Create(&elementGroupContainer->Transform(), element);
            RectTransform& t = tile->Transform();
            // The slots are anchored to the centre of the same container, so with equal anchors
            // and pivot a slot's anchoredPosition can serve directly as the tile's target.
            t.anchorMin = t.anchorMax = t.pivot = {0.5f, 0.5f};
            t.localScale = {TileScale, TileScale};
            // Placed after the anchors and before the tween is made, so the flight starts at the
            // box's mouth.
            if (spawnPoint) t.SetPosition(spawnPoint->Transform().position());
            if (slots[i]) {
                Tween fly = RectTransformTweens::AnchorPos(tweens, t, slots[i]->Transform().anchoredPosition,
                                                           TileFlyTime);
                // The flight is not awaited; OutBack carries the tile a little past its slot and
                // back.
                fly.SetEase(Ease::OutBack);
            }
            // Captured as an ObjectRef and by value, so a tap on a tile after the hub is gone does
            // nothing, and the click does not depend on the popup.
            const ObjectRef<PopupHub> hub = popupHub;
            tile->ClickAction = [hub](std::shared_ptr<Element> tapped) {
                if (PopupHub* target = hub.Get()) target->OpenElementItemPopup(tapped);
            };
        }
        if (openBoxImage) {
            Tween shake = RectTransformTweens::ShakeScale(tweens, openBoxImage->Transform(), OpenBoxShakeTime,
                                                          OpenBoxShakeStrength, OpenBoxShakeVibrato,
                                                          OpenBoxShakeRandomness, false);
            // This wait sets the pace: one tile every half second, as long as a flight takes, so
            // ten tiles need about 5 s. Without an open box image the tiles leave all at once.
            co_await shake.AwaitCompletion();
        }
    }
    if (countText)
        if (RectTransform* badge = countText->Transform().Parent())
            RectTransformTweens::Scale(tweens, *badge, 0.f, BadgeShrinkTime).SetEase(Ease::InBack);
    // Ends the delay in HideAddButton if it is still running, so a short pack does not keep the
    // player waiting for the button.
    source.Cancel();
    source.Dispose();
}

Task<> ElementPackPopup::HideAddButton(CancellationToken token) {
    if (addElementButton) addElementButton->Object().SetActive(false);
    try {
        co_await Delay(AddButtonDelay, token);
    } catch (const OperationCanceledException&) {
        // The reveal ended first.
    }
    co_await Checkpoint();
    // Tested again because the button may have been destroyed during the wait.
    if (!addElementButton) co_return;
    RectTransform& t = addElementButton->Transform();
    // Scaled to nothing before it is activated, so it does not flash at full size before the pop.
    t.localScale = {0, 0};
    addElementButton->Object().SetActive(true);
    if (TweenManager* tweens = SceneTweens::Find(Object()))
        RectTransformTweens::Scale(*tweens, t, 1.f, ButtonPopTime).SetEase(Ease::OutBack);
}

ElementPackPopupFactory::ElementPackPopupFactory(
    std::shared_ptr<IBasePopupFactory<ElementPackPopup>> popupFactory,
    std::function<FlexElementPanelView*()> panel)
    : _popupFactory(std::move(popupFactory)), _panel(std::move(panel)) {}

BasePopup* ElementPackPopupFactory::Create(RectTransform* parent,
                                           const std::vector<std::shared_ptr<Element>>& elements) {
    if (!_popupFactory) throw std::runtime_error("ElementPackPopupFactory: no popup factory");
    ElementPackPopup* popup = _popupFactory->Create(parent);
    // Set before the popup is returned, so the elements are there when the caller opens it.
    popup->AddElements(elements);
    popup->addAction = [this](ObjectRef<ElementPackPopup> closing,
                              std::vector<std::shared_ptr<Element>> added) {
        // Runs on the factory's tasks, not the popup's, because the popup is being closed while
        // the elements are added. The action holds `this`, so the factory must outlive the popup's
        // use of it.
        _tasks.Start(Add(std::move(closing), std::move(added)), "add the pack's elements");
    };
    return popup;
}

Task<> ElementPackPopupFactory::Add(ObjectRef<ElementPackPopup> popup,
                                    std::vector<std::shared_ptr<Element>> elements) {
    // A popup already destroyed has nothing to close, and the adding starts at once.
    if (popup) {
        try {
            co_await popup->Close();
        } catch (const OperationCanceledException&) {
            // The popup went another way; the elements are still added.
        }
        co_await Checkpoint();
    }
    for (const auto& element : elements) {
        // The panel is asked for again for each element, since it may come or go during the
        // delays. An element whose turn finds no panel is passed over.
        if (FlexElementPanelView* panel = _panel ? _panel() : nullptr) panel->AddElement(element);
        co_await Delay(AddInterval, _tasks.Token());
    }
}

Template ElementPackPopup::MakeTemplate() {
    // The returned function builds a fresh popup at each call. The objects and fields come first
    // and the injection last, so the popup is complete when it gets its services.
    return [](RectTransform* parent, DiContainer& container) -> SceneObject* {
        constexpr Vector2 PanelSize{1000, 1240};
        constexpr Vector2 BoxSize{300, 260};
        constexpr float BoxRest = 480; // the box's height above the panel's bottom
        auto& root = PopupTemplate::MakeRoot(parent, "ElementPackPopup");
        auto& popup = root.AddComponent<ElementPackPopup>();
        auto& panel = PopupTemplate::MakePanel(root, PanelSize);
        PopupTemplate::AddTitle(panel, TitleText);
        auto& close = TemplateKit::Anchored(panel, "CloseButton", {1, 1}, {-20, -20}, {90, 90});
        popup.closeButton = &TemplateKit::MakeButton(close, Theme::Error, "X");

        // Ten slots in two rows of five, centred in the tiles' container.
        auto& tiles =
            TemplateKit::Row(panel, "ElementGroupContainer", 150, 440, Theme::Margin, Theme::Margin);
        popup.elementGroupContainer = &tiles;
        for (int i = 0; i < MaxFlyingTiles; ++i) {
            // Columns run from -2 to 2 and are 184 apart, which leaves 22 between slots 162 wide.
            // Slot 7 is column 7 % 5 - 2 = 0 of the second row, at (0, -110).
            const float x = static_cast<float>(i % 5 - 2) * 184;
            const float y = i < 5 ? 110.f : -110.f;
            popup.slots.emplace_back(
                &TemplateKit::Anchored(tiles, "Slot" + std::to_string(i), {0.5f, 0.5f}, {x, y}, {162, 194}));
        }

        const ElementPackPictures& pictures = ElementPackPictures::Of(panel);
        auto& open = TemplateKit::Anchored(panel, "OpenBox", {0.5f, 0}, {0, BoxRest}, BoxSize);
        // A centred pivot makes the box turn and scale about its middle; the closed box gets the
        // same, so both rest at the same place.
        open.Transform().pivot = {0.5f, 0.5f};
        auto& openImage = TemplateKit::Anchored(open, "Image", {0.5f, 0.5f}, {0, 0}, BoxSize);
        popup.openBoxImage = &TemplateKit::Fill(openImage, Color::White());
        popup.openBoxImage->sprite = pictures.openBox;
        popup.openBoxParent = &open;
        open.SetActive(false);

        // Starts 260, its own height, above the place where it will rest.
        auto& closed = TemplateKit::Anchored(panel, "ClosedBox", {0.5f, 0}, {0, BoxRest + 260}, BoxSize);
        closed.Transform().pivot = {0.5f, 0.5f};
        TemplateKit::Fill(closed, Color::White()).sprite = pictures.closedBox;
        popup.closedBox = &closed;

        // 40 above the box's centre, where the picture of the open box has its dark inside; box
        // and picture are both 300 by 260.
        auto& spawn = TemplateKit::Anchored(panel, "SpawnPoint", {0.5f, 0}, {0, BoxRest + 40}, {10, 10});
        spawn.Transform().pivot = {0.5f, 0.5f};
        popup.spawnPoint = &spawn;

        auto& smoke = TemplateKit::Anchored(panel, "Smoke", {0.5f, 0}, {0, BoxRest}, {480, 480});
        smoke.Transform().pivot = {0.5f, 0.5f};
        // Without smoke pictures the image is made clear, or a plain white square would show in
        // place of the smoke.
        auto& smokeImage = TemplateKit::Fill(smoke, pictures.smoke.empty() ? Color::Clear() : Color::White());
        auto& animation = smoke.AddComponent<SpriteAnimation>();
        animation.image = &smokeImage;
        animation.sprites = pictures.smoke;
        animation.frameDuration = 3;
        if (!pictures.smoke.empty()) smokeImage.sprite = pictures.smoke.front();
        popup.smokeAnimation = &animation;
        smoke.SetActive(false);

        auto& badge = TemplateKit::Anchored(panel, "CountBadge", {0.5f, 0},
                                            {BoxSize.x / 2 + 10, BoxRest + BoxSize.y / 2}, {112, 112});
        badge.Transform().pivot = {0.5f, 0.5f};
        TemplateKit::Rounded(badge, Theme::Error, 46);
        auto& count = TemplateKit::Stretched(badge, "Count");
        popup.countText = &TemplateKit::Label(count, "", Theme::BodySize, Color::White());
        popup.countText->fontStyle = FontStyle::Bold;

        auto& add = PopupTemplate::AddBottomButton(panel, "AddElementButton", AddText);
        popup.addElementButton = add.GetComponent<Button>();
        add.SetActive(false); // shown by the reveal
        PopupTemplate::AddSpinner(root, popup);
        // The factory may be missing here; Reveal then counts down and shakes the box without
        // making tiles.
        popup.Construct(container.TryResolve<IElementButtonFactory>());
        popup.Inject(container);
        return &root;
    };
}
