/*
 * Binds pairs of option switches and one single switch to fields of the shared settings record.
 * Build makes the controls, hands them to the component and only then constructs it, since the
 * wiring takes the switches as they are at that moment. After that a change runs one path: the
 * switch's listener writes its field in the record, Save passes that record to the settings
 * service, and for the pairs Relayout sends the new numbers to the panel they belong to.
 */
#include "Core/UI/Settings/ElementSettingsContent.h"

#include "Core/UI/Settings/ElementPanelsLayout.h"
#include "Core/UI/Settings/SettingsTemplate.h"
#include "Core/UI/TemplateKit.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/UI/Toggle.h"
#include "Platform/UI/ToggleGroup.h"
#include "Service/Settings/SettingsService.h"

using namespace Platform;

void ElementSettingsContent::Construct(std::shared_ptr<SettingsService> settingsService,
                                       std::shared_ptr<Lazy<ElementPanelsLayout>> panels) {
    _settingsService = std::move(settingsService);
    _panels = std::move(panels);
    if (!_settingsService) return;
    WirePair(flexRowToggle1.Get(), flexRowToggle2.Get(), 2, 3, &Settings::flexRowCount, true);
    WirePair(flexColumnToggle1.Get(), flexColumnToggle2.Get(), 4, 5, &Settings::flexColumnCount, true);
    if (auto* toggle = newIventedNotificationToggle.Get()) {
        toggle->SetIsOnWithoutNotify(_settingsService->GetSettings()->newInventedNotification);
        _listeners.push_back(toggle->onValueChanged.AddListener(
            [this](bool value) { OnNewInventedNotificationToggleValueChanged(value); }));
    }
    WirePair(fixedColumnToggle1.Get(), fixedColumnToggle2.Get(), 4, 5, &Settings::fixedColumnCount, false);
}

void ElementSettingsContent::WirePair(Toggle* first, Toggle* second, int firstValue, int secondValue,
                                      int Settings::*member, bool flexPanel) {
    if (!first || !second) return;
    // Any stored value other than the first option's shows as the second: with options 2 and 3, a
    // record of 2 turns the first on, while 3, or an unexpected 5, turns the second on and leaves
    // the record as it is.
    const bool firstOn = (*_settingsService->GetSettings()).*member == firstValue;
    first->SetIsOnWithoutNotify(firstOn);
    second->SetIsOnWithoutNotify(!firstOn);
    const auto wire = [this, member, flexPanel](Toggle* toggle, Toggle* other, int value) {
        const ObjectRef<Toggle> otherRef(other);
        _listeners.push_back(
            toggle->onValueChanged.AddListener([this, member, flexPanel, otherRef, value](bool isOn) {
                // A switch going off reports here too and must do nothing: a tap from 2 to 3
                // stores 3, and the old option's change to off cannot write its 2 back.
                if (!isOn) return;
                (*_settingsService->GetSettings()).*member = value;
                Save();
                if (otherRef) otherRef->SetIsOn(false);
                // The record already holds the new value by now, and Relayout reads it from there
                // instead of taking it as an argument.
                Relayout(flexPanel);
            }));
    };
    wire(first, second, firstValue);
    wire(second, first, secondValue);
}

void ElementSettingsContent::OnNewInventedNotificationToggleValueChanged(bool value) {
    _settingsService->GetSettings()->newInventedNotification = value;
    Save();
}

void ElementSettingsContent::Save() {
    _settingsService->SaveSettings(_settingsService->GetSettings());
}

void ElementSettingsContent::Relayout(bool flexPanel) {
    if (!_panels) return;
    const Settings& settings = *_settingsService->GetSettings();
    // The two calls order their numbers differently: rows come first here, columns first for the
    // pinned panel.
    if (flexPanel)
        (*_panels)->SetupGrid(settings.flexRowCount, settings.flexColumnCount);
    else
        (*_panels)->SetGridLayoutGroup(settings.fixedColumnCount, 2);
}

namespace {

// Two choices of a row; their group keeps one of them on, so a tap on the chosen one changes nothing.
std::pair<Toggle*, Toggle*> AddPair(SceneObject& page, const char* name, int index, const char* caption,
                                    int firstValue, int secondValue) {
    auto& row = SettingsTemplate::Row(page, name, index, caption);
    auto& group = row.AddComponent<ToggleGroup>();
    // Option1 is set in by a full option width plus 24, which leaves a gap of 24 beside Option2 at
    // offset 0.
    auto& first =
        TemplateKit::MakeToggle(SettingsTemplate::Control(row, "Option1", SettingsTemplate::OptionWidth + 24,
                                                          SettingsTemplate::OptionWidth),
                                std::to_string(firstValue));
    auto& second =
        TemplateKit::MakeToggle(SettingsTemplate::Control(row, "Option2", 0, SettingsTemplate::OptionWidth),
                                std::to_string(secondValue));
    first.SetGroup(&group);
    second.SetGroup(&group);
    return {&first, &second};
}

} // namespace

ElementSettingsContent& ElementSettingsContent::Build(SceneObject& page, DiContainer& container) {
    auto& content = page.AddComponent<ElementSettingsContent>();
    auto [rows2, rows3] = AddPair(page, "FlexRows", 0, FlexRowsText, 2, 3);
    auto [columns4, columns5] = AddPair(page, "FlexColumns", 1, FlexColumnsText, 4, 5);
    auto [fixed4, fixed5] = AddPair(page, "FixedColumns", 2, FixedColumnsText, 4, 5);
    content.flexRowToggle1 = rows2;
    content.flexRowToggle2 = rows3;
    content.flexColumnToggle1 = columns4;
    content.flexColumnToggle2 = columns5;
    content.fixedColumnToggle1 = fixed4;
    content.fixedColumnToggle2 = fixed5;
    auto& row = SettingsTemplate::Row(page, "NewInvented", 3, NewInventedText);
    content.newIventedNotificationToggle = &TemplateKit::MakeToggle(
        SettingsTemplate::Control(row, "Toggle", 0, SettingsTemplate::OptionWidth), "");
    // Comes after the switches are assigned: WirePair skips a pair with an unset switch, so
    // constructing earlier would leave the tab without listeners.
    content.Construct(container.Resolve<SettingsService>(),
                      std::make_shared<Lazy<ElementPanelsLayout>>(container));
    return content;
}
