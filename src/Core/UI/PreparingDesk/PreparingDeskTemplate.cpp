// The machine's template: its frame, handle and gauge, the four slots, the prepare and random
// buttons and the result card over the slots.
#include <cmath>

#include "Core/UI/CommonUI/ShowWhen.h"
#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementButton/ElementText.h"
#include "Core/UI/ElementButton/IElementButtonFactory.h"
#include "Core/UI/ElementButton/IElementViewConfig.h"
#include "Core/UI/Notifications/NotificationService.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/PreparingDesk/PreparingButton.h"
#include "Core/UI/PreparingDesk/PreparingDeskView.h"
#include "Core/UI/PreparingDesk/PreparingGridSlot.h"
#include "Core/UI/PreparingDesk/PreparingGridSlots.h"
#include "Core/UI/PreparingDesk/PreparingResultScreen.h"
#include "Core/UI/PreparingDesk/SpriteAnimation.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Core/UI/UiSprites.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIContext.h"
#include "Service/Backend/ElementsBackendService.h"
#include "Service/Sound/ISoundService.h"
#include "Service/User/IUserService.h"

using namespace Platform;

namespace {

constexpr Color MachineFace = Color::FromHex(0x1A2142);
constexpr Color SlotOpen = Color::FromHex(0x2E3866);
constexpr Color SlotClosed = Color::FromHex(0x151A33);
constexpr Color Gauge = Color::FromHex(0x59E3B4);
constexpr Vector2 SlotSize{208, 248};
constexpr float SlotSpacing = 24;
// Serves as the frame count and, less one, as the divisor that spreads the frames from the first
// position to the last, so it must stay at 2 or more: 1 would divide zero by zero. Each frame is a
// texture of its own.
constexpr int AnimationFrames = 12;

std::vector<std::string> Phrases() {
    return {"Mixing", "Heating up", "Stirring", "Bubbling", "Almost there"};
}

// Gives null when the object has no UI context, the context no renderer or the renderer no
// texture. The frame makers answer one null with an empty list, so an animation has all its frames
// or none; SlotArt hands the null on to the slot's image.
std::shared_ptr<Sprite> MakeSprite(const SceneObject& object, const ImageData& image) {
    UIContext* ui = UIContext::Of(object);
    IRenderer* renderer = ui ? ui->Renderer() : nullptr;
    auto texture = renderer ? renderer->CreateTexture(image) : nullptr;
    return texture ? Sprite::Create(std::move(texture)) : nullptr;
}

// A lever turned by `t` (0..1) of its travel.
std::vector<std::shared_ptr<Sprite>> HandleFrames(const SceneObject& object) {
    std::vector<std::shared_ptr<Sprite>> frames;
    for (int i = 0; i < AnimationFrames; ++i) {
        // Radians from straight up, positive leaning right. Dividing by the count less one makes
        // the ends exact: frame 0 stands at -0.6 and frame 11 at 0.6, about 0.109 apart from one
        // to the next.
        const float angle = -0.6f + 1.2f * static_cast<float>(i) / (AnimationFrames - 1);
        auto sprite = MakeSprite(object, UiSprites::Draw(160, 160, [angle](float u, float v) {
                                     // Pixels from the pivot, with v turned over so that y grows
                                     // upwards. y is 0 at v = 0.5 + 60/160 = 0.875, which leaves
                                     // 140 pixels above the pivot for the lever.
                                     const float x = (u - 0.5f) * 160,
                                                 y = (0.5f - v) * 160 + 60; // from the pivot near the bottom
                                     const float ax = std::sin(angle), ay = std::cos(angle);
                                     // How far along the lever the pixel lies. The clamp to 0..110
                                     // makes a segment of an endless line: past either end the
                                     // distance is taken to the end point, which gives the bar
                                     // round caps.
                                     const float along = std::clamp(x * ax + y * ay, 0.f, 110.f);
                                     const float dist = std::hypot(x - ax * along, y - ay * along);
                                     // Distance turned into a soft edge: 1 up to 5 pixels from the
                                     // axis, 0 from 6 on. At 5.3 the alpha is 0.7.
                                     const float bar = std::clamp(6 - dist, 0.f, 1.f);
                                     // A disc of radius 16 on the lever's tip. It reaches at most
                                     // 126 of the 140 pixels upwards and, at full tilt, about 62 +
                                     // 16 = 78 of the 80 to the side, so a longer lever or a
                                     // larger knob would be cut off.
                                     const float knob =
                                         std::clamp(16 - std::hypot(x - ax * 110, y - ay * 110), 0.f, 1.f);
                                     if (knob > 0) return Color{0.95f, 0.7f, 0.24f, knob};
                                     return Color{0.75f, 0.78f, 0.9f, bar};
                                 }));
        if (!sprite) return {};
        frames.push_back(std::move(sprite));
    }
    return frames;
}

// A dial whose needle stands at `t` (0..1) of its sweep.
std::vector<std::shared_ptr<Sprite>> GaugeFrames(const SceneObject& object) {
    std::vector<std::shared_ptr<Sprite>> frames;
    for (int i = 0; i < AnimationFrames; ++i) {
        const float t = static_cast<float>(i) / (AnimationFrames - 1);
        auto sprite = MakeSprite(object, UiSprites::Draw(128, 128, [t](float u, float v) {
                                     const float x = (u - 0.5f) * 128, y = (0.5f - v) * 128;
                                     const float r = std::hypot(x, y);
                                     const float ring = std::clamp(3 - std::abs(r - 54), 0.f, 1.f);
                                     // Radians from straight up, counter-clockwise positive; the
                                     // quarter turn added below converts them for cosine and sine.
                                     // t = 0 gives 2.4, the lower left, and t = 1 gives -2.4, the
                                     // lower right, so the needle runs clockwise over the top.
                                     const float needleAngle = 2.4f - 4.8f * t;
                                     const float nx = std::cos(needleAngle + 1.5708f),
                                                 ny = std::sin(needleAngle + 1.5708f);
                                     // Nearest point on the needle, found as for the lever. Length
                                     // 46 plus half width 4 ends it at 50, just inside the ring,
                                     // whose inner edge is at 51.
                                     const float along = std::clamp(x * nx + y * ny, 0.f, 46.f);
                                     const float needle =
                                         std::clamp(4 - std::hypot(x - nx * along, y - ny * along), 0.f, 1.f);
                                     // The order of the tests decides what lies on top: needle,
                                     // ring, then the dark face. Outside the ring all three are 0,
                                     // so the corners stay transparent.
                                     if (needle > 0) return Color{1, 0.45f, 0.35f, needle};
                                     const float face = std::clamp(52 - r, 0.f, 1.f);
                                     if (ring > 0) return Color{Gauge.r, Gauge.g, Gauge.b, ring};
                                     return Color{0.08f, 0.1f, 0.2f, face * 0.9f};
                                 }));
        if (!sprite) return {};
        frames.push_back(std::move(sprite));
    }
    return frames;
}

// The art of an open slot (a plus) or a closed one (a padlock) on a rounded face.
std::shared_ptr<Sprite> SlotArt(const SceneObject& object, bool open) {
    constexpr int W = 200, H = 240;
    return MakeSprite(
        object, UiSprites::Draw(W, H, [open](float u, float v) {
            const float x = (u - 0.5f) * W, y = (0.5f - v) * H;
            const float face = UiSprites::RoundedCoverage(x, y, W / 2.f - 2, H / 2.f - 2, 24, 1.2f);
            if (face <= 0) return Color::Clear();
            const float rim = 1 - UiSprites::RoundedCoverage(x, y, W / 2.f - 6, H / 2.f - 6, 20, 1.2f);
            const Color base = open ? SlotOpen : SlotClosed;
            float mark = 0;
            if (open) {
                mark = std::max(UiSprites::RoundedCoverage(x, y, 34, 6, 6, 1),
                                UiSprites::RoundedCoverage(x, y, 6, 34, 6, 1));
            } else {
                const float body = UiSprites::RoundedCoverage(x, y + 12, 30, 24, 6, 1);
                const float ring =
                    std::clamp(5 - std::abs(std::hypot(x, y - 18) - 20), 0.f, 1.f) * (y > 14 ? 1.f : 0.f);
                // The padlock is three overlapping shapes. The body spans y from -36 to 12, the
                // ring is kept only above 14, and these two legs at x = -20 and 20 run from 8 to
                // 18, so they close the gap between them. Taking the greatest coverage keeps the
                // overlaps from adding up past 1.
                const float shackle =
                    std::clamp(5 - std::abs(std::abs(x) - 20), 0.f, 1.f) * (y > 8 && y <= 18 ? 1.f : 0.f);
                mark = std::max({body, ring, shackle});
            }
            const Color ink = Theme::TextDim;
            const Color edge = Theme::PanelBorder;
            Color c = base;
            if (rim > 0)
                c = {base.r + (edge.r - base.r) * rim * 0.6f, base.g + (edge.g - base.g) * rim * 0.6f,
                     base.b + (edge.b - base.b) * rim * 0.6f, 1};
            // The mark is mixed over the rim while the colour is still opaque; the outline comes
            // from the face's coverage alone, set as alpha at the end.
            c = {c.r + (ink.r - c.r) * mark, c.g + (ink.g - c.g) * mark, c.b + (ink.b - c.b) * mark, 1};
            return c.WithAlpha(face);
        }));
}

// White lets the sprites show in their own colours, while an empty list makes the image clear
// instead of a blank white block. The first frame is read before the list is moved into the
// animation.
SpriteAnimation& Animation(SceneObject& object, std::vector<std::shared_ptr<Sprite>> frames) {
    auto& image = TemplateKit::Fill(object, frames.empty() ? Color::Clear() : Color::White());
    image.preserveAspect = true;
    auto& animation = object.AddComponent<SpriteAnimation>();
    animation.image = &image;
    if (!frames.empty()) image.sprite = frames.front();
    animation.sprites = std::move(frames);
    animation.frameDuration = 3;
    return animation;
}

PreparingGridSlots& Slots(SceneObject& parent, DiContainer& container) {
    // Four slots and three gaps: 4 * 208 + 3 * 24 = 904. The loop places the slots 232 apart, at
    // 0, 232, 464 and 696, and 696 + 208 is 904 again. The four is written out here while the loop
    // counts to Positions, so the two must change together.
    const float width = 4 * SlotSize.x + 3 * SlotSpacing;
    auto& grid =
        TemplateKit::Anchored(parent, "PreparingGridSlots", {0.5f, 1}, {0, -236}, {width, SlotSize.y});
    auto& slots = grid.AddComponent<PreparingGridSlots>();
    for (int i = 0; i < PreparingGridSlots::Positions; ++i) {
        auto& object = TemplateKit::Anchored(grid, "Slot" + std::to_string(i), {0, 0.5f},
                                             {i * (SlotSize.x + SlotSpacing), 0}, SlotSize);
        auto& slot = object.AddComponent<PreparingGridSlot>();
        TemplateKit::Fill(object, Color::Clear(), true);
        slot.button = &object.AddComponent<Button>();
        slot.button->transition = Selectable::Transition::None;
        // Each art is one picture, so a white colour of alpha 0 hides all of it.
        auto& open = TemplateKit::Stretched(object, "Open");
        slot.openSlotImage = &TemplateKit::Fill(open, Color::White());
        slot.openSlotImage->sprite = SlotArt(object, true);
        auto& closed = TemplateKit::Stretched(object, "Closed");
        slot.closedSlotImage = &TemplateKit::Fill(closed, Color::White());
        slot.closedSlotImage->sprite = SlotArt(object, false);
    }
    slots.Construct(container.Resolve<IElementButtonFactory>(), container.Resolve<ISoundService>(),
                    container.TryResolve<IUserService>(), container.Resolve<PopupHub>().get());
    return slots;
}

constexpr const char* NothingText = "These elements make nothing together. Try another mix!";

// Builds the card and fills the fields of its screen, which PreparingDeskView later runs through
// ShowResultScreen. What belongs to an element hangs under ElementStaff, so switching that one
// object off removes tile, name, badge and buttons together and lets the text for an empty result
// appear. Construct comes last, when the fields are set.
PreparingResultScreen& ResultCard(SceneObject& parent, DiContainer& container) {
    auto& card = TemplateKit::Stretched(parent, "PreparingResultScreen");
    card.Transform().SetOffsets({120, 24}, {-120, -104});
    TemplateKit::Card(card, Theme::Panel, Theme::PanelRadius);
    auto& screen = card.AddComponent<PreparingResultScreen>();
    screen.resultText = &TemplateKit::Label(TemplateKit::Row(card, "ResultText", 24, 72), "",
                                            Theme::TitleSize, Color::White());
    screen.resultText->fontStyle = FontStyle::Bold;

    auto& youCreated = TemplateKit::Row(card, "YouCreated", 96, 40);
    TemplateKit::Label(youCreated, "You created", Theme::SmallSize, Theme::TextDim);
    screen.youCreated = &youCreated;

    auto& glowObject = TemplateKit::Anchored(card, "Glow", {0.5f, 1}, {0, -60}, {420, 420});
    auto& glow = glowObject.AddComponent<SpriteAnimation>();
    glow.image = &TemplateKit::Fill(glowObject, Color::White());
    // The same picture four times gives the animation frames to step through while the glow itself
    // looks the same. Without a glow sprite the list stays empty, hence the test before its front
    // is taken.
    if (auto sprite = UiSprites::Of(card).glow) glow.sprites = {sprite, sprite, sprite, sprite};
    glow.image->sprite = glow.sprites.empty() ? nullptr : glow.sprites.front();
    glow.frameDuration = 4;
    glowObject.SetActive(false);
    screen.spriteAnimation = &glow;

    auto& staff = TemplateKit::Stretched(card, "ElementStaff");
    screen.elementStaff = &staff;
    // Without an element the card says what happened in the place of the element.
    auto& nothing = TemplateKit::Row(card, "NothingText", 160, 240, 48, 48);
    TemplateKit::Label(nothing, NothingText, Theme::BodySize, Theme::Text);
    nothing.SetActive(false);
    auto& nothingShown = card.AddComponent<ShowWhen>();
    nothingShown.target = &nothing;
    // Reads the staff's own flag, so hiding a parent of the staff does not count as having no
    // element. The reference goes empty if the staff is destroyed, and the condition is then false
    // instead of reading a dead object.
    nothingShown.condition = [staffRef = ObjectRef<SceneObject>(&staff)] {
        return staffRef && !staffRef->activeSelf();
    };
    // Positions are set by hand, measured down from the top: tile 150 to 390, name 396 to 456,
    // rarity 462 to 510, first in the world 526 to 570. Making one taller means moving those under
    // it.
    auto& tileParent = TemplateKit::Anchored(staff, "Tile", {0.5f, 1}, {0, -150}, {200, 240});
    auto* tile = container.Resolve<IElementButtonFactory>()->Create(&tileParent.Transform(), nullptr);
    tile->Transform().StretchToParent();
    screen.elementButton = tile;
    auto& name = TemplateKit::Label(TemplateKit::Row(staff, "ElementName", 396, 60, 40, 40), "",
                                    Theme::BodySize, Theme::Text);
    name.fontStyle = FontStyle::Bold;
    name.supportRichText = false;
    // A long name stays on one line and best fit may shrink it down to SmallSize - 6. With rich
    // text off, markup in a name shows as plain characters.
    name.horizontalOverflow = HorizontalWrapMode::Overflow;
    name.resizeTextForBestFit = true;
    name.resizeTextMinSize = Theme::SmallSize - 6;
    screen.elementNameText = &name;

    auto& rarity = TemplateKit::Anchored(staff, "Rarity", {0.5f, 1}, {0, -462}, {260, 48});
    auto& rarityText = rarity.AddComponent<ElementText>();
    rarityText.backgroundText =
        &TemplateKit::Rounded(TemplateKit::Stretched(rarity, "Background"), Color::White(), 20);
    rarityText.innerBackgroundText =
        &TemplateKit::Rounded(TemplateKit::Stretched(rarity, "InnerBackground", 3), Color::White(), 18);
    auto& frame = TemplateKit::Stretched(rarity, "Frame", 8);
    rarityText.parentRectTransform = &frame;
    auto& rarityLabel = TemplateKit::Label(TemplateKit::Stretched(frame, "Text"), "", 28, Color::White());
    rarityLabel.fontStyle = FontStyle::Bold;
    rarityLabel.verticalOverflow = VerticalWrapMode::Overflow;
    rarityText.textComponent = &rarityLabel;
    rarityText.Construct(container.Resolve<IElementViewConfig>());
    screen.rarityText = &rarityText;

    auto& firstEver = TemplateKit::Anchored(staff, "FirstEver", {0.5f, 1}, {0, -526}, {420, 44});
    TemplateKit::Rounded(firstEver, Theme::StarLit, 22);
    TemplateKit::Label(TemplateKit::Stretched(firstEver, "Text"), "\u2605 First in the world",
                       Theme::SmallSize, Color::FromHex(0x3A2500))
        .fontStyle = FontStyle::Bold;
    firstEver.SetActive(false);
    screen.firstEver = &firstEver;

    auto& like = TemplateKit::Anchored(staff, "LikeButton", {0.5f, 0}, {-150, 16}, {260, 80});
    screen.likeButton = &TemplateKit::MakeButton(like, Theme::ButtonFace, "\u2665 Like", Theme::SmallSize);
    auto& dislike = TemplateKit::Anchored(staff, "DislikeButton", {0.5f, 0}, {150, 16}, {260, 80});
    screen.dislikeButton = &TemplateKit::MakeButton(dislike, Theme::PanelBorder.WithAlpha(0.6f),
                                                    "\u2717 Dislike", Theme::SmallSize);

    screen.Construct(container.TryResolve<ElementsBackendService>(), container.TryResolve<IUserService>(),
                     container.Resolve<ISoundService>(), container.Resolve<PopupHub>().get(),
                     container.Resolve<IElementViewConfig>());
    return screen;
}

} // namespace

// Makes the objects and fills the view's references, resolving the services of the slots and the
// card on the way, so those must be registered by then. The references must be set before Start
// runs, since Start listens only to the buttons it finds.
PreparingDeskView& PreparingDeskView::Build(SceneObject& parent, DiContainer& container) {
    auto& root = TemplateKit::Stretched(parent, "PreparingDeskView");
    TemplateKit::Card(root, MachineFace, Theme::PanelRadius);
    auto& view = root.AddComponent<PreparingDeskView>();

    auto& title = TemplateKit::Row(root, "Title", 36, 70);
    TemplateKit::Label(title, "The Machine", Theme::BodySize, Theme::Accent).fontStyle = FontStyle::Bold;

    auto& handle = TemplateKit::Anchored(root, "Handle", {0, 1}, {40, -40}, {140, 140});
    view.handleAnimations = &Animation(handle, HandleFrames(root));
    auto& gauge = TemplateKit::Anchored(root, "Gauge", {1, 1}, {-40, -50}, {120, 120});
    view.gaugeAnimations = &Animation(gauge, GaugeFrames(root));

    view.gridSlots = &Slots(root, container);

    // 600 wide around -40, so it reaches from -340 to 260. The random button is centred on 340,
    // which leaves it 80 on its left before the two touch.
    auto& prepare =
        TemplateKit::Anchored(root, "PrepareButton", {0.5f, 0}, {-40, 120}, {600, Theme::ButtonHeight});
    auto& prepareButton = prepare.AddComponent<PreparingButton>();
    prepareButton.button = &TemplateKit::MakeButton(prepare, Theme::Accent);
    prepareButton.canvasGroup = &prepare.AddComponent<CanvasGroup>();
    auto& shadow = TemplateKit::Rounded(TemplateKit::Stretched(prepare, "Shadow", 6),
                                        Color::White().WithAlpha(0.25f), Theme::Radius);
    shadow.type = Image::Type::Filled;
    shadow.fillMethod = Image::FillMethod::Radial360;
    shadow.fillAmount = 0;
    prepareButton.shadow = &shadow;
    // PreparingDeskView::CleanUp puts the same word back after a round, so the two texts must
    // change together.
    prepareButton.text = &TemplateKit::Label(TemplateKit::Stretched(prepare, "Text"), "Create",
                                             Theme::BodySize, Color::FromHex(0x2A1B00));
    prepareButton.text->fontStyle = FontStyle::Bold;
    prepareButton.phrases = Phrases();
    view.prepareButton = &prepareButton;

    auto& random = TemplateKit::Anchored(root, "RandomButton", {0.5f, 0}, {340, 120},
                                         {Theme::ButtonHeight, Theme::ButtonHeight});
    view.randomButton = &TemplateKit::MakeButton(random, Theme::ButtonFace, "Mix", Theme::SmallSize);

    view.resultScreen = &ResultCard(root, container);
    return view;
}
