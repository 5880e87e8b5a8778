/*
 * Joins the two ends of a trigger engine test. A test makes definitions with Popup, hands its
 * engine to Record, then calls Combine or SetNow and reads `fired`. Record has to come before the
 * event under test, since it collects just the ids fired after it subscribes. Combine goes out
 * over `bus`, while SetNow changes what `calendar` reports.
 */
#pragma once
// Trigger engines over a preferences file of their own, a signal bus and a calendar the test sets
// (2027-01-10T12:00:00Z unless moved), with the ids they fire collected in `fired`.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Di/SignalBus.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/Time/CalendarSource.h"
#include "Service/DynamicPopup/Informative/InformativePopupModel.h"
#include "Service/DynamicPopup/Trigger/BaseTriggerEngine.h"
#include "Service/Events/MergeSignal.h"
#include "support/TempDir.h"

namespace TestSupport {

class TriggerEngineFixture : public ::testing::Test {
protected:
    TriggerEngineFixture() { bus.DeclareSignal<MergeSignal>(); }

    // The parse result is dereferenced unchecked, so the text must be a valid date.
    static Platform::DateTime At(const std::string& text) { return *Platform::DateTime::Parse(text); }
    void SetNow(const std::string& text) { now = At(text).ToSystemClock(); }

    // An informative definition with a trigger of that type, its goal as JSON text (empty: none) and
    // an optional active duration.
    static std::shared_ptr<InformativePopupModel>
    Popup(const std::string& id, TriggerType type, const std::string& goal = "",
          std::optional<Platform::Ticks> duration = std::nullopt) {
        auto popup = std::make_shared<InformativePopupModel>();
        popup->Id = id;
        // An empty goal stays unset instead of being parsed, because empty text is not JSON.
        popup->Trigger = PopupTrigger{type, goal.empty() ? std::nullopt
                                                         : std::optional(Platform::Json::Value::parse(goal))};
        if (duration) popup->DateRule = DateRule{std::nullopt, std::nullopt, duration};
        return popup;
    }
    static std::vector<std::shared_ptr<InformativePopupModel>>
    Popups(std::vector<std::shared_ptr<InformativePopupModel>> popups) {
        return popups;
    }

    void Record(BaseTriggerEngine& engine) {
        _subscriptions.push_back(
            engine.OnPopupTriggered.Subscribe([this](std::string id) { fired.push_back(id); }));
    }

    void Combine(CombinationResult result, const std::string& element, bool firstEver = false) {
        std::shared_ptr<Element> made;
        if (!element.empty()) {
            made = std::make_shared<Element>();
            made->Name = element;
        }
        // With an empty `element` the signal carries a null element pointer.
        bus.Fire(MergeSignal(result, made, {}, firstEver));
    }

    // Declared before `prefs`, whose file lies in it: members are built in this order and
    // destroyed in reverse.
    TempDir dir;
    std::shared_ptr<Platform::PlayerPrefs> prefs =
        std::make_shared<Platform::PlayerPrefs>(dir.Path() / "PlayerPrefs.sqlite");
    std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics =
        std::make_shared<Platform::Firebase::Crashlytics>();
    Platform::SignalBus bus;
    std::chrono::system_clock::time_point now = At("2027-01-10T12:00:00Z").ToSystemClock();
    // Reads `now` at each call, so SetNow also moves the time for engines already built.
    Platform::CalendarSource calendar{[this] { return now; }};
    std::vector<std::string> fired;

private:
    std::vector<Platform::Subscription> _subscriptions;
};

} // namespace TestSupport
