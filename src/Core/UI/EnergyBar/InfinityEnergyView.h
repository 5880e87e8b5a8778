#pragma once
// Takes the energy bar's place while infinite energy applies: "∞" when it is permanent, otherwise
// the time left until it expires.
#include <string>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Time/DateTime.h"

namespace Platform {
class SceneObject;
class Text;
} // namespace Platform

class InfinityEnergyView : public Platform::Component {
public:
    static constexpr const char* InfinitySign = "\u221E";
    static constexpr int InfinityFontSize = 75;
    static constexpr int TimeFontSize = 34;

    // Set by the template.
    Platform::ObjectRef<Platform::Text> amountText;

    bool IsInfinity() const { return _isInfinity; }
    // Permanent infinite energy: "∞" at its own size, centred. IsInfinity stays set from then on.
    void SetInfinity();
    // Timed infinite energy: the time left, in the label's time size.
    void ShowTimeLeft(Platform::Ticks left);

    // A time span as hh:mm:ss: the hours of the day part, whole days and fractions of a second dropped.
    static std::string Format(Platform::Ticks span);

    // The view under `parent`, covering it, hidden.
    static InfinityEnergyView& Build(Platform::SceneObject& parent);

private:
    bool _isInfinity = false;
};
