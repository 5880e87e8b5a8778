#pragma once
// One day of the daily bonus: its title, its reward items, a claim button and the claimed mark.
#include <vector>

#include "Platform/Math/Vector2.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace Platform {
class Button;
class SceneObject;
class Text;
} // namespace Platform

class DailyBonusBlockView : public Platform::Component {
public:
    static constexpr const char* TitleFormat = "Day {0}";
    static constexpr const char* ClaimText = "Claim";

    // Set by the template.
    Platform::ObjectRef<Platform::Button> claimButton;
    Platform::ObjectRef<Platform::Text> titleText;
    Platform::ObjectRef<Platform::SceneObject> rewardContainer;
    Platform::ObjectRef<Platform::SceneObject> claimedIcon;

    // Hides the rewards and the claim button and shows the claimed mark.
    void SetClaimed();
    // Fits the reward items side by side into the container's area, at most at full size.
    void FitRewards(std::size_t count);

    // A block `size` big under `parent`, named "DailyBonusBlockView<n>".
    static DailyBonusBlockView& Build(Platform::SceneObject& parent, int number, Platform::Vector2 position,
                                      Platform::Vector2 size);

private:
    Platform::Vector2 _area;
};
