#pragma once
// The label of an element's name (or a rarity's) on tiles and cards: title case, painted in the
// rarity's colours on two backgrounds, and when wider than its frame it scrolls slowly left and back,
// pausing 2.5 to 3 s at each end, starting 3 s after the text is set. Names are plain text: a name
// from the backend can open no rich-text tag.
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "Service/Elements/ElementRarity.h"

namespace Platform {
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace Platform

class Element;
class IElementViewConfig;

class ElementText : public Platform::Component {
public:
    static constexpr float Speed = 75;        // units per second of game time
    static constexpr float FixedStep = 0.02f; // seconds of one move
    static constexpr double StartPause = 3.0; // seconds before the first move
    static constexpr int EndPauseMin = 2500;  // milliseconds at either end
    static constexpr int EndPauseMax = 2999;
    static constexpr float EndOvershoot = 20; // units past the frame's right edge

    // Set by the template.
    Platform::ObjectRef<Platform::Text> textComponent;
    Platform::ObjectRef<Platform::SceneObject> parentRectTransform; // the frame
    Platform::ObjectRef<Platform::Image> backgroundText;
    Platform::ObjectRef<Platform::Image> innerBackgroundText;

    void Construct(std::shared_ptr<IElementViewConfig> elementViewConfig);

    void SetElementName(const Element& element);
    // Upper case and centred: "COMMON" to "DIVINE".
    void SetElementRarity(const Element& element);
    void SetText(const std::string& text, ElementRarity rarity);
    void SetColors(ElementRarity rarity);
    void TurnOffBackground();
    // Fit or scroll, not awaited by SetText.
    void StartRunning();
    Platform::Task<> StartRunning(Platform::CancellationToken cancellationToken);

    bool IsScrolling() const { return _cancellationTokenSource != nullptr; }
    float ScrollWidth() const { return _width; }
    void SetRandomSeed(unsigned seed) { _random.seed(seed); }

protected:
    void OnDestroy() override;

private:
    Platform::Task<> FitOrScroll(std::uint64_t generation);
    Platform::Task<> ScrollLoop(Platform::CancellationToken token);
    Platform::RectTransform* Moving() const;
    void CancelScroll();

    std::shared_ptr<IElementViewConfig> _elementViewConfig;
    bool _upperCase = false;
    float _width = 0;
    float _speed = Speed;
    float _parentWidth = 0;
    std::unique_ptr<Platform::CancellationTokenSource> _cancellationTokenSource;
    std::uint64_t _generation = 0; // the SetText a fit belongs to
    std::mt19937 _random{std::random_device{}()};
};
