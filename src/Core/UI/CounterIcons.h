#pragma once
// The flying-icons effect of a header counter: icons of a fixed size, each dressed by the counter's
// own function, fly to a spot given from the counter's top-left corner.
#include <functional>

#include "Platform/Math/Vector2.h"

namespace Platform {
class DiContainer;
class SceneObject;
} // namespace Platform

class RewardAnimation;

class CounterIcons {
public:
    static constexpr float Size = 48; // units of one icon

    // Adds the effect to `counter`; none where the container has no root canvas (no reward layer).
    static RewardAnimation* Add(Platform::SceneObject& counter, Platform::Vector2 center,
                                std::function<void(Platform::SceneObject& icon)> dress,
                                Platform::DiContainer& container);
};
