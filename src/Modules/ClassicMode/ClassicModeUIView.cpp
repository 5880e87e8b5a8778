/*
 * Builds the whole main screen in code: one template function creates the objects, adds the
 * components and stores references to them in the view's fields, which the screen's controller
 * later reads to wire clicks and start the panels. Positions are fixed numbers for a layout 1080
 * wide, so moving or resizing one block means adjusting its neighbours by hand. The parts also
 * depend on each other: the machine is created early but gets its services only after the
 * recently-used panel exists, and some parts reach others through callbacks that look the target
 * up when called.
 */
#include "Modules/ClassicMode/ClassicModeUIView.h"

#include "Core/UI/EnergyBar/EnergyBarView.h"
#include "Core/UI/FixedElements/FixedElementSlot.h"
#include "Core/UI/FixedElements/FixedElementsView.h"
#include "Core/UI/FixedElements/FixedGroupListView.h"
#include "Core/UI/FlexElements/FlexElementPanelView.h"
#include "Core/UI/Gold/GoldBarView.h"
#include "Core/UI/Notifications/NotificationService.h"
#include "Core/UI/PreparingDesk/PreparingDeskView.h"
#include "Core/UI/Shop/ShopButton.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Core/UI/Tips/TipCountView.h"
#include "Core/UI/UiSprites.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Service/Combinations/CombinationService.h"
#include "Service/Elements/IElementService.h"
#include "Service/Sound/ISoundService.h"
#include "Service/User/IUserService.h"

using namespace Platform;

namespace {

constexpr Color Background = Color::FromHex(0x101735);
constexpr Color Glow = Color::FromHex(0x6F8BFF);
// Separates the five popup buttons, and sets the next-achievement place off from their row.
constexpr float Gap = 16;
// Widths of the header's buttons and counters, 12 apart; the settings button takes the rest.
constexpr float HeaderGap = 12;
constexpr float ProfileWidth = 104, EnergyWidth = 272, GoldWidth = 180, TipsWidth = 148, ShopWidth = 132;

// A toolbar button: a symbol over a caption on a rounded face.
Button& ToolButton(SceneObject& parent, std::string name, float x, float top, float width, float height,
                   const std::string& symbol, const std::string& caption, Color face = Theme::ButtonFace) {
    auto& object = TemplateKit::Place(parent, std::move(name), x, top, width, height);
    auto& button = TemplateKit::MakeButton(object, face);
    // Without a caption the symbol fills the whole button and no Caption child is made, so code
    // that looks that child up needs a caption passed here, as the shop button does.
    if (caption.empty()) {
        TemplateKit::Label(TemplateKit::Stretched(object, "Symbol"), symbol, Theme::BodySize, Color::White());
        return button;
    }
    // At a height of 120 the symbol's row spans 10 to 70 from the button's top and the caption's
    // 66 to 114.
    auto& symbolText =
        TemplateKit::Label(TemplateKit::Row(object, "Symbol", 10, height * 0.5f), symbol, 44, Color::White());
    symbolText.fontStyle = FontStyle::Bold;
    TemplateKit::Label(TemplateKit::Row(object, "Caption", height * 0.55f, height * 0.4f), caption, 24,
                       Theme::Text);
    return button;
}

// A header button that a counter covers.
Button& CounterButton(SceneObject& parent, std::string name, float x, float top, float width, float height) {
    // Made without a symbol: the energy and gold bars are built into the returned button's object
    // and supply what it shows.
    return TemplateKit::MakeButton(TemplateKit::Place(parent, std::move(name), x, top, width, height),
                                   Theme::Panel);
}

} // namespace

Template ClassicModeUIView::MakeTemplate() {
    // Captures nothing: the parent and the container arrive when the template is run, and the
    // services the parts need are resolved then.
    return [](RectTransform* parent, DiContainer& container) -> SceneObject* {
        auto& root = TemplateKit::Root(parent, "ClassicModeUIView");
        root.Transform().StretchToParent();
        // The fade in UIView throws without this component, and the zero alpha gives Show
        // something to fade from.
        root.AddComponent<CanvasGroup>().alpha = 0;
        auto& view = root.AddComponent<ClassicModeUIView>();

        // The machine is the view's first child (the walkthrough puts it back there), so the view
        // draws the background itself and the glow lies behind the machine's card.
        TemplateKit::Fill(root, Background);
        // Built now so that it can be placed; its services follow in Construct, further down.
        view.preparingDeskView = &PreparingDeskView::Build(root, container);
        SceneObject& machine = view.preparingDeskView->Object();
        {
            auto& t = machine.Transform();
            // Both anchors on the top left corner make sizeDelta the plain width and height.
            t.anchorMin = t.anchorMax = {0, 1};
            t.pivot = {0, 1};
            // Up is positive, so the top lies 192 below the view's top; with a height of 816 the
            // bottom is at 1008, 24 above the row of popup buttons.
            t.anchoredPosition = {Theme::Margin, -192};
            t.sizeDelta = {1000, 816};
            t.SetAsFirstSibling();
        }
        // The machine's top is itself 192 down, so the offset of 192 - 560 = -368 puts the glow
        // 560 below the view's top. Moving the machine means changing the 192 here too.
        auto& glow = TemplateKit::Anchored(machine, "Glow", {0.5f, 1}, {0, 192 - 560}, {1500, 1300});
        glow.Transform().SetAsFirstSibling();
        auto& glowImage = TemplateKit::Fill(glow, Glow.WithAlpha(0.35f));
        glowImage.sprite = UiSprites::Of(root).glow;
        // With no sprite the image would paint a flat tinted rectangle, so it is made invisible
        // instead.
        if (!glowImage.sprite) glowImage.color = Color::Clear();

        // The top bar.
        const float top = 40, barHeight = 120;
        float x = Theme::Margin;
        view.userProgressButton =
            &ToolButton(root, "UserProgressButton", x, top, ProfileWidth, barHeight, "\u263A", "");
        x += ProfileWidth + HeaderGap;
        view.energyButton = &CounterButton(root, "EnergyButton", x, top, EnergyWidth, barHeight);
        EnergyBarView::Build(view.energyButton->Object(), container);
        x += EnergyWidth + HeaderGap;
        view.goldButton = &CounterButton(root, "GoldButton", x, top, GoldWidth, barHeight);
        GoldBarView::Build(view.goldButton->Object(), container);
        x += GoldWidth + HeaderGap;
        auto& tips = TemplateKit::Place(root, "TipCount", x, top, TipsWidth, barHeight);
        TemplateKit::Rounded(tips, Theme::Panel, Theme::Radius);
        view.tipCountView = &TipCountView::Build(tips, container);
        x += TipsWidth + HeaderGap;
        view.shopButton =
            &ToolButton(root, "ShopButton", x, top, ShopWidth, barHeight, "\u2756", "Shop", Theme::Error);
        // Its caption counts down to the next daily bonus.
        ShopButton::Attach(view.shopButton->Object(),
                           *view.shopButton->Object().Find("Caption")->GetComponent<Text>(), container);
        x += ShopWidth + HeaderGap;
        // Five widths (836) and five gaps (60) have brought x to the margin plus 896, which leaves
        // this button 184 less two margins. Widening any other header item narrows it by as much.
        view.settingsButton =
            &ToolButton(root, "SettingsButton", x, top, 1080 - Theme::Margin - x, barHeight, "\u2699", "");

        // The row of popups under the machine.
        const float rowTop = 1032, rowHeight = 128;
        // (1000 - 64) / 5 = 187.2, so a button starts every 203.2 and the fifth, at 812.8, ends
        // exactly at 1000.
        const float buttonWidth = (1000 - 4 * Gap) / 5;
        // The three arrays and the assignments after the loop share one index, so an entry has to
        // be moved in all four places together.
        const char* names[] = {"HistoryButton", "CollectionButton", "SearchButton", "BlueprintsButton",
                               "AchievementsButton"};
        const char* symbols[] = {"\u21BA", "\u25A6", "\u25CE", "\u270E", "\u2605"};
        const char* captions[] = {"History", "Collection", "Search", "Blueprints", "Awards"};
        Button* row[5];
        for (int i = 0; i < 5; ++i)
            row[i] = &ToolButton(root, names[i], Theme::Margin + i * (buttonWidth + Gap), rowTop, buttonWidth,
                                 rowHeight, symbols[i], captions[i]);
        view.historyButton = row[0];
        view.collectionButton = row[1];
        view.searchButton = row[2];
        view.blueprintsButton = row[3];
        view.achievementsButton = row[4];

        // Lies at 1032 + 128 + 16 = 1176 with no height; nothing is built in it here.
        auto& nextAchievement =
            TemplateKit::Place(root, "NextAchievementView", Theme::Margin, rowTop + rowHeight + Gap, 1000, 0);
        view.nextAchievementView = &nextAchievement;

        // The recently-used panel and its randomize button.
        auto& flex = TemplateKit::Place(root, "FlexElementPanel", Theme::Margin, 1184, 1000, 456);
        // The randomize button is made only after the panel, so the panel gets a callback that
        // finds it through the view when called, and returns null if the view has gone.
        ObjectRef<ClassicModeUIView> self = &view;
        view.flexElementPanelView = &FlexElementPanelView::Build(
            flex, container, [self]() -> Button* { return self ? self->randomizeButton.Get() : nullptr; });
        auto panel = view.flexElementPanelView;
        // Has to come after the panel is built: the reference copied into the callback would
        // otherwise be empty for good.
        view.preparingDeskView->Construct(
            container.Resolve<CombinationService>(), container.Resolve<NotificationService>(),
            container.Resolve<ISoundService>(), [panel] { return panel.Get(); },
            container.TryResolve<IUserService>(), container.Resolve<IElementService>(),
            container.Resolve<Firebase::Crashlytics>());
        // A child of the root created after the panel, so it draws over it, 16 below the panel's
        // top edge.
        auto& randomize =
            TemplateKit::Place(root, "RandomizeButton", Theme::Margin + 536, 1184 + 16, 120, 64);
        view.randomizeButton =
            &TemplateKit::MakeButton(randomize, Theme::ButtonFace, "\u2684", Theme::BodySize);

        // The pinned slots, their pinning overlay over the whole screen and the group popup.
        auto& fixed = TemplateKit::Place(root, "FixedElementsPanel", Theme::Margin, 1656, 1000, 224);
        TemplateKit::Card(fixed, Theme::Panel, Theme::PanelRadius);
        auto slotContext = container.Resolve<FixedElementSlotContext>();
        view.fixedElementsView = &FixedElementsView::Build(fixed, root, container, slotContext);
        auto desk = view.preparingDeskView;
        view.fixedGroupListView = &FixedGroupListView::Build(root, container, [desk] { return desk.Get(); });

        // Deactivated once everything is in place; Show or the first-launch walkthrough activates
        // it.
        root.SetActive(false);
        return &root;
    };
}
