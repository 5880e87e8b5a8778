#pragma once
// The shared part of the energy, hint and gold engines: on a drop of the watched count, each waiting
// state records the new value and fires when it is below the goal's Count (strictly). A rise or an
// unchanged value does nothing; the list is saved only through a firing.
#include <memory>

#include "Platform/Events/Event.h"
#include "Platform/Events/Subscription.h"
#include "Service/DynamicPopup/Trigger/TriggerEngine.h"

template <class TState, class TData> class CountTriggerEngine : public TriggerEngine<TState, TData> {
protected:
    using Base = TriggerEngine<TState, TData>;

    CountTriggerEngine(TriggerType triggerType, std::string baseKey, Platform::Event<int, int>& source,
                       std::shared_ptr<Platform::PlayerPrefs> prefs,
                       std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics)
        : Base(triggerType, std::move(baseKey), std::move(prefs), std::move(crashlytics)),
          _subscription(
              source.Subscribe([this](int oldCount, int newCount) { OnCountChanged(oldCount, newCount); })) {}

    bool IsTriggered(const TState& triggerState) const override {
        return triggerState.Data && triggerState.Data->Count < Base::OrEmpty(triggerState.Goal).Count;
    }

private:
    void OnCountChanged(int oldCount, int newCount) {
        if (!Base::IsInitialized || newCount >= oldCount) return;
        try {
            Base::RecordInWaitingStates([&](TData& data) { data.Count = newCount; });
        } catch (const std::exception& e) {
            Platform::Log::Error("The {} trigger failed: {}", Base::_triggerStateKey, e.what());
        }
    }

    Platform::Subscription _subscription;
};
