#pragma once
// The flying-icons effect of a counter (energy, gold, hint charges): ten icons pop up on a circle
// around `center` and fly into it one after another, 30 ms apart, while the counter is lifted onto
// the root canvas's reward layer, above every popup, for 1.5 s. Runs may overlap.
#include <random>

#include "Platform/Di/Template.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Task.h"

namespace Platform {
class DiContainer;
}
class RootCanvas;

class RewardAnimation : public Platform::Component {
public:
    static constexpr int IconCount = 10;
    static constexpr double LiftTime = 1.5;      // seconds on the reward layer
    static constexpr double IconInterval = 0.03; // between two icons leaving
    static constexpr float PopTime = 0.2f;
    static constexpr float PopScale = 1.1f;
    static constexpr float FlyTime = 0.5f;

    // Set by the template.
    Platform::ObjectRef<Platform::SceneObject> center;
    Platform::Template iconPrefab;

    void Construct(RootCanvas* rootCanvas, Platform::DiContainer& container);

    // The effect with icons `radius` units from the centre; the counter is back in place at the end,
    // also after a failure.
    Platform::Task<> RunEnergyChangedAnimation(float radius);
    // Lifts the counter onto the reward layer, keeping its place on screen; puts it back.
    void SendToFront();
    void RestoreOrder();
    // One icon: pops up at `positionOnCircle` from the centre, waits i × 30 ms, flies in and goes.
    Platform::Task<> CreateIcon(int i, Platform::Vector2 positionOnCircle);

    void SetRandomSeed(std::uint32_t seed) { _random.seed(seed); }

protected:
    void Start() override;

private:
    void Remember();

    Platform::ObjectRef<RootCanvas> _rootCanvas;
    Platform::DiContainer* _container = nullptr;
    Platform::ObjectRef<Platform::SceneObject> originalParent;
    int originalOrder = 0;
    bool _remembered = false;
    std::mt19937 _random{std::random_device{}()};
};
