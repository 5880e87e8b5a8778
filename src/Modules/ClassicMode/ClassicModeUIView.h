#pragma once
// The main screen: the toolbar, the machine, the recently-used panel under it and the places of the
// pinned slots, the next-achievement view and the pinned groups. Made hidden (inactive, transparent)
// under the root canvas's content parent; the main screen's controller shows it.
#include "Core/Views/UIView.h"
#include "Platform/Di/Template.h"
#include "Platform/Scene/ObjectRef.h"

namespace Platform {
class Button;
class SceneObject;
} // namespace Platform

class FixedElementsView;
class FixedGroupListView;
class FlexElementPanelView;
class PreparingDeskView;
class TipCountView;

class ClassicModeUIView : public UIView {
public:
    // Set by the template, in this order.
    Platform::ObjectRef<FlexElementPanelView> flexElementPanelView;
    Platform::ObjectRef<FixedElementsView> fixedElementsView;
    Platform::ObjectRef<PreparingDeskView> preparingDeskView;
    Platform::ObjectRef<Platform::Button> achievementsButton;
    Platform::ObjectRef<Platform::Button> randomizeButton;
    Platform::ObjectRef<Platform::Button> collectionButton;
    Platform::ObjectRef<Platform::Button> searchButton;
    Platform::ObjectRef<Platform::Button> settingsButton;
    Platform::ObjectRef<Platform::Button> historyButton;
    Platform::ObjectRef<Platform::Button> shopButton;
    Platform::ObjectRef<Platform::Button> userProgressButton;
    Platform::ObjectRef<Platform::Button> energyButton;
    Platform::ObjectRef<Platform::Button> goldButton;
    Platform::ObjectRef<Platform::Button> blueprintsButton;
    Platform::ObjectRef<TipCountView> tipCountView;
    // Places of views built with their features.
    Platform::ObjectRef<Platform::SceneObject> nextAchievementView;
    Platform::ObjectRef<FixedGroupListView> fixedGroupListView;

    // Builds the main screen under `parent` (the root canvas's content parent) and injects its parts.
    static Platform::Template MakeTemplate();
};
