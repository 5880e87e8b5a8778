#pragma once
// The display tab of the settings popup: rows and columns of the recently-used panel, columns of the
// pinned panel and the new-inventions switch. Each pair of option switches keeps one on; turning one
// on stores its value, saves the display settings and lays the panel out again at once. Turning a
// switch off changes nothing. The tab shows the stored choices when it is made and saves nothing then.
#include <memory>
#include <vector>

#include "Platform/Di/Lazy.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Service/Settings/Settings.h"

namespace Platform {
class DiContainer;
class SceneObject;
class Toggle;
} // namespace Platform

struct ElementPanelsLayout;
class SettingsService;

class ElementSettingsContent : public Platform::Component {
public:
    static constexpr const char* FlexRowsText = "Recent panel rows";
    static constexpr const char* FlexColumnsText = "Recent panel columns";
    static constexpr const char* FixedColumnsText = "Pinned panel columns";
    static constexpr const char* NewInventedText = "New inventions of other players";

    Platform::ObjectRef<Platform::Toggle> flexRowToggle1;     // 2 rows
    Platform::ObjectRef<Platform::Toggle> flexRowToggle2;     // 3 rows
    Platform::ObjectRef<Platform::Toggle> flexColumnToggle1;  // 4 columns
    Platform::ObjectRef<Platform::Toggle> flexColumnToggle2;  // 5 columns
    Platform::ObjectRef<Platform::Toggle> fixedColumnToggle1; // 4 pinned columns
    Platform::ObjectRef<Platform::Toggle> fixedColumnToggle2; // 5 pinned columns
    Platform::ObjectRef<Platform::Toggle> newIventedNotificationToggle;

    // Stores the collaborators and runs the set-up: the switches show the record, then listen.
    void Construct(std::shared_ptr<SettingsService> settingsService,
                   std::shared_ptr<Platform::Lazy<ElementPanelsLayout>> panels);

    void OnNewInventedNotificationToggleValueChanged(bool value);

    // The tab's controls under `page`, wired to the component it adds there.
    static ElementSettingsContent& Build(Platform::SceneObject& page, Platform::DiContainer& container);

private:
    // The pair (on, other) for a value: `on` shows it, and turning either on stores its own.
    void WirePair(Platform::Toggle* first, Platform::Toggle* second, int firstValue, int secondValue,
                  int Settings::*member, bool flexPanel);
    void Save();
    void Relayout(bool flexPanel);

    std::shared_ptr<SettingsService> _settingsService;
    std::shared_ptr<Platform::Lazy<ElementPanelsLayout>> _panels;
    std::vector<Platform::Subscription> _listeners; // removed with the tab
};
