/*
 * Places tab, switch and sound buttons in a UI scene and checks how taps and direct calls change
 * what they show or play. The tab tests share a helper that links three tabs to one another and
 * can check the whole group at once. The switch buttons are driven through their common base type,
 * and the sound buttons report to a fake service that records what was played. Every test builds
 * its own scene, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Core/UI/CommonUI/ButtonWithSound.h"
#include "Core/UI/CommonUI/SwitchSpriteButton.h"
#include "Core/UI/CommonUI/SwitchStateButton.h"
#include "Core/UI/CommonUI/TabButton.h"
#include "Service/Sound/ISoundService.h"
#include "support/FakeSoundService.h"
#include "support/UiTestScene.h"

using namespace Platform;
using TestSupport::UiTestScene;

namespace {

// One group of three tabs with their pages. The components live in the scene and the raw pointers
// here only refer to them, so the scene has to outlive this struct.
struct Tabs {
    explicit Tabs(UiTestScene& scene) {
        for (int i = 0; i < 3; ++i) {
            // The tabs span x 10 to 290, 310 to 590 and 610 to 890, so they do not overlap and a
            // tap reaches one of them alone.
            auto& object = scene.Place("Tab" + std::to_string(i), 10 + 300.f * i, 10, 280, 100);
            image[i] = &object.AddComponent<Image>();
            button[i] = &object.AddComponent<Button>();
            content[i] = &scene.Place("Page" + std::to_string(i), 0, 200, 1080, 1000);
            tab[i] = &object.AddComponent<TabButton>();
            tab[i]->activeSprite = active;
            tab[i]->inactiveSprite = inactive;
            tab[i]->content = content[i];
        }
        // This needs a second pass, because a tab can be linked to the others only once all three
        // exist.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (i != j) tab[i]->otherButtons.emplace_back(tab[j]);
        // The starting tab is template data: the first.
        tab[0]->Switch(true);
        tab[1]->Switch(false);
        tab[2]->Switch(false);
    }
    // Member initialisers run before the constructor body, so both sprites exist by the time the
    // tabs take them.
    std::shared_ptr<Sprite> active = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> inactive = std::make_shared<Sprite>();
    Image* image[3];
    Button* button[3];
    SceneObject* content[3];
    TabButton* tab[3];

    // Checks both sides of a switch: the chosen tab is on and its button locked, and the other two
    // are off and tappable.
    void ExpectActive(int which) const {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(tab[i]->isActivated, i == which);
            EXPECT_EQ(content[i]->activeSelf(), i == which);
            EXPECT_EQ(button[i]->interactable, i != which);
            EXPECT_EQ(image[i]->sprite, i == which ? active : inactive);
        }
    }
};

} // namespace

TEST(TabButton, TappingAnInactiveTabSwitchesTheGroupOverToIt) {
    UiTestScene scene;
    Tabs tabs(scene);
    tabs.ExpectActive(0);

    scene.input.Tap(tabs.tab[2]->Object());
    tabs.ExpectActive(2);

    scene.input.Tap(tabs.tab[0]->Object());
    tabs.ExpectActive(0);
}

TEST(TabButton, TheActiveTabIgnoresClicks) {
    UiTestScene scene;
    Tabs tabs(scene);
    tabs.tab[1]->content->SetActive(true); // out of step on purpose: a click must not touch it
    // The handler is called directly, because the active tab's button is not interactable and a
    // tap would not get this far.
    tabs.tab[0]->OnClick();
    EXPECT_TRUE(tabs.content[1]->activeSelf());
    EXPECT_TRUE(tabs.tab[0]->isActivated);
    scene.input.Tap(tabs.tab[0]->Object()); // not tappable while active
    EXPECT_TRUE(tabs.content[1]->activeSelf());
}

TEST(SwitchButton, ASpriteButtonIsLockedWhileActiveAStateButtonNever) {
    UiTestScene scene;
    auto& spriteObject = scene.Place("Sprite", 0, 0, 100, 100);
    auto& sprite = spriteObject.AddComponent<SwitchSpriteButton>();
    sprite.image = &spriteObject.AddComponent<Image>();
    sprite.button = &spriteObject.AddComponent<Button>();
    sprite.activeSprite = std::make_shared<Sprite>();
    sprite.inactiveSprite = std::make_shared<Sprite>();

    auto& stateObject = scene.Place("State", 200, 0, 100, 100);
    auto& state = stateObject.AddComponent<SwitchStateButton>();
    state.button = &stateObject.AddComponent<Button>();
    state.activeState = &stateObject.CreateChild("Active");
    state.inactiveState = &stateObject.CreateChild("Inactive");

    // On comes first and off second, so the second pass also shows that the sprite button's lock
    // is lifted again.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        SwitchButton& a = sprite;
        SwitchButton& b = state;
        a.Switch(on);
        b.Switch(on);
        EXPECT_EQ(sprite.image->sprite, on ? sprite.activeSprite : sprite.inactiveSprite);
        EXPECT_EQ(sprite.button->interactable, !on);
        EXPECT_EQ(state.activeState->activeSelf(), on);
        EXPECT_EQ(state.inactiveState->activeSelf(), !on);
        EXPECT_TRUE(state.button->interactable);
    }
}

TEST(ButtonWithSound, PlaysItsKindOnEveryTapBesidesTheOtherListeners) {
    UiTestScene scene;
    auto sound = std::make_shared<TestSupport::FakeSoundService>();
    auto& plain = scene.Place("Plain", 0, 0, 100, 100);
    plain.AddComponent<Image>();
    plain.AddComponent<ButtonWithSound>().Construct(sound);
    auto& shop = scene.Place("Shop", 200, 0, 100, 100);
    shop.AddComponent<Image>();
    auto& shopButton = shop.AddComponent<ButtonWithSound>();
    shopButton.Construct(sound);
    // The plain button keeps its default kind, which the first expected entry below shows to be
    // the general click.
    shopButton.soundType = GeneralSoundTypes::ShopIconTap;
    int clicks = 0;
    auto subscription = shopButton.onClick.AddListener([&] { ++clicks; });

    scene.input.Tap(plain);
    scene.input.Tap(shop);
    scene.input.Tap(shop);
    std::vector<GeneralSoundTypes> kinds;
    for (const auto& p : sound->played)
        kinds.push_back(p.kind);
    EXPECT_EQ(kinds, (std::vector<GeneralSoundTypes>{GeneralSoundTypes::GeneralButtonClick,
                                                     GeneralSoundTypes::ShopIconTap,
                                                     GeneralSoundTypes::ShopIconTap}));
    // Only the two shop taps count; the tap on the plain button must not reach this listener.
    EXPECT_EQ(clicks, 2);
}
