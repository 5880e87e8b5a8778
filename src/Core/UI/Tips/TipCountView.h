#pragma once
// The main screen's hint-charge counter: the hint service's count, shown at once on every change,
// with the flying icons when it grows.
#include <memory>

#include "Platform/Events/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace Platform {
class DiContainer;
class SceneObject;
class Text;
} // namespace Platform

class ITipService;
class RewardAnimation;

class TipCountView : public Platform::Component {
public:
    static constexpr float IconRadius = 100; // of the flying icons on a rise

    void Construct(std::shared_ptr<ITipService> tipService);

    // Set by the template.
    Platform::ObjectRef<Platform::Text> tipCountText;
    // None where the screen has no reward layer: a rise then flies no icons.
    Platform::ObjectRef<RewardAnimation> rewardAnimation;

    int CurrentTipCount() const { return _currentTipCount; }

    // The hint charge's picture on `object`: a question mark on an amber disc.
    static void HintDisc(Platform::SceneObject& object, int fontSize);
    // The counter on `parent` (a header button), covering it.
    static TipCountView& Build(Platform::SceneObject& parent, Platform::DiContainer& container);

protected:
    void Start() override;

private:
    void OnTipCountChanged(int oldTipCount, int newTipCount);

    std::shared_ptr<ITipService> _tipService;
    int _currentTipCount = 0;
    Platform::Subscription _tipSubscription;
};
