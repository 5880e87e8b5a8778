/*
 * Checks that a ToggleGroup keeps at most one toggle on, and at least one unless allowSwitchOff is
 * set. ToggleRow builds three toggles in one group and logs their changes as index plus "+" or
 * "-". The tests run a frame first, then tap or call setters and compare states, log and check
 * marks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/UI/Image.h"
#include "Platform/UI/Toggle.h"
#include "Platform/UI/ToggleGroup.h"
#include "support/UiTestScene.h"

using namespace Platform;
using TestSupport::UiTestScene;

namespace {

struct ToggleRow {
    std::vector<Platform::Subscription> subscriptions;
    explicit ToggleRow(UiTestScene& scene, bool allowSwitchOff) {
        auto& groupObject = scene.Place("Group", 0, 0, 1080, 200);
        group = &groupObject.AddComponent<ToggleGroup>();
        group->allowSwitchOff = allowSwitchOff;
        for (int i = 0; i < 3; ++i) {
            // Toggles 200 wide at steps of 300 do not overlap, so a tap reaches just one.
            auto& object = scene.Place("Toggle" + std::to_string(i), 300.f * i, 0, 200, 200, &groupObject);
            object.AddComponent<Image>();
            auto& check = scene.Place("Check", 50, 50, 100, 100, &object);
            auto& toggle = object.AddComponent<Toggle>();
            // Assigned after the toggle was added, so the check mark has to catch up with the
            // state later.
            toggle.graphic = &check.AddComponent<Image>();
            toggle.SetGroup(group);
            // The listener captures this, so the row must not be moved or copied while it is in
            // use.
            subscriptions.push_back(toggle.onValueChanged.AddListener(
                [this, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); }));
            toggles.push_back(&toggle);
        }
    }
    std::vector<bool> States() const {
        std::vector<bool> states;
        for (auto* t : toggles)
            states.push_back(t->IsOn());
        return states;
    }
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
};

} // namespace

TEST(ToggleGroup, KeepsOneToggleOnAtATime) {
    UiTestScene scene;
    ToggleRow row(scene, false);
    scene.Frame();
    EXPECT_EQ(row.States(), (std::vector<bool>{true, false, false}))
        << "a group that may not be empty starts one";
    EXPECT_FALSE(row.toggles[1]->graphic->enabled()) << "a check mark wired after creation shows the state";
    // Leaves out whatever was logged while the group picked its first toggle.
    row.log.clear();

    scene.input.Tap(row.toggles[2]->Object());
    EXPECT_EQ(row.States(), (std::vector<bool>{false, false, true}));
    // The toggle going off reports before the one coming on.
    EXPECT_EQ(row.log, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_FALSE(row.toggles[0]->graphic->enabled());
    EXPECT_TRUE(row.toggles[2]->graphic->enabled());

    row.log.clear();
    scene.input.Tap(row.toggles[2]->Object());
    EXPECT_EQ(row.States(), (std::vector<bool>{false, false, true})) << "the last one on stays on";
    EXPECT_TRUE(row.log.empty());

    // The silent setter still makes the group switch toggle 2 off, and that change goes unreported
    // too.
    row.toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(row.States(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(row.log.empty());
}

TEST(ToggleGroup, AllowSwitchOffLetsTheLastToggleGoOff) {
    UiTestScene scene;
    ToggleRow row(scene, true);
    scene.Frame();
    EXPECT_EQ(row.States(), (std::vector<bool>{false, false, false}));
    scene.input.Tap(row.toggles[1]->Object());
    scene.input.Tap(row.toggles[1]->Object());
    EXPECT_EQ(row.States(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(row.log, (std::vector<std::string>{"1+", "1-"}));
    row.toggles[0]->SetIsOn(true);
    row.toggles[2]->SetIsOn(true);
    // Turning 2 on has switched 0 off again: allowing none does not allow two.
    EXPECT_EQ(row.group->ActiveToggles(), std::vector<Toggle*>{row.toggles[2]});
    row.group->SetAllTogglesOff();
    EXPECT_FALSE(row.group->AnyTogglesOn());
}
