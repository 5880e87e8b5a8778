#pragma once
// The main screen's gold counter: the gold service's amount, counted to each new amount.
#include <memory>

#include "Platform/Events/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace Platform {
class DiContainer;
class SceneObject;
class Text;
} // namespace Platform

class GoldService;
class RewardAnimation;

class GoldBarView : public Platform::Component {
public:
    static constexpr float CountDuration = 0.5f; // seconds
    static constexpr float IconRadius = 100;     // of the flying icons on a rise

    void Construct(std::shared_ptr<GoldService> goldService);

    // Set by the template.
    Platform::ObjectRef<Platform::Text> goldText;
    // None where the screen has no reward layer: a rise then flies no icons.
    Platform::ObjectRef<RewardAnimation> rewardAnimation;

    int CurrentGold() const { return _currentGold; }

    // The counter on `parent` (the header's gold button), covering it.
    static GoldBarView& Build(Platform::SceneObject& parent, Platform::DiContainer& container);

protected:
    void Start() override;

private:
    void OnGoldChanged(int oldGold, int newGold);

    std::shared_ptr<GoldService> _goldService;
    int _currentGold = 0;
    Platform::Subscription _goldSubscription;
};
