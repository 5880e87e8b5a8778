#pragma once
// The machine's prepare button: while a combination runs its shadow sweeps round and its label
// cycles through the template's phrases.
#include <random>
#include <string>
#include <vector>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

namespace Platform {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace Platform

class PreparingButton : public Platform::Component {
public:
    static constexpr float SweepDuration = 2;

    Platform::ObjectRef<Platform::Button> button;
    Platform::ObjectRef<Platform::Image> shadow;
    Platform::ObjectRef<Platform::Text> text;
    std::vector<std::string> phrases;
    Platform::ObjectRef<Platform::CanvasGroup> canvasGroup;

    // "Preparing", then a phrase after every sweep (never the list's last); "Ready" once cancelled.
    Platform::Task<> StartRotation(Platform::CancellationToken cancellationToken);
    void SetText(const std::string& value);
    Platform::Task<> DoFade(float targetAlpha, float duration);
    void SetRandomSeed(unsigned seed) { _random.seed(seed); }

private:
    static Platform::Task<> RotateAsync(Platform::ObjectRef<PreparingButton> self,
                                        Platform::CancellationToken token);
    std::mt19937 _random{std::random_device{}()};
};
