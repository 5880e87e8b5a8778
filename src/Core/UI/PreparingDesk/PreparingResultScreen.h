#pragma once
// The machine's result card: Success, Nothing or Duplicate in its colour, the element's tile, name
// and rarity over a glow in the rarity's colour, the first-in-the-world mark and like and dislike
// buttons that rate the element. It pops in, stays Delay ms (100 ms for Nothing) unless its token is
// cancelled, and pops out, taking no taps while it goes; Delay returns to 4000 after every showing.
#include <memory>

#include "Platform/Events/Subscription.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "Service/Combinations/CombinationResult.h"
#include "Service/Elements/Element.h"

namespace Platform {
class Button;
class SceneObject;
class Text;
} // namespace Platform

class ElementButton;
class ElementText;
class ElementsBackendService;
class IElementViewConfig;
class ISoundService;
class IUserService;
class PopupHub;
class SpriteAnimation;

class PreparingResultScreen : public Platform::Component {
public:
    static constexpr int DefaultDelay = 4000; // milliseconds
    static constexpr int NothingDelay = 100;
    static constexpr float AnimationDuration = 0.5f;
    static constexpr Platform::Color _successColor{0.01176471f, 1, 0.7333333f, 1};
    static constexpr Platform::Color _duplicateColor{1, 0.6999803f, 0.01176471f, 1};

    // Set by the template.
    Platform::ObjectRef<Platform::Text> resultText;
    Platform::ObjectRef<Platform::Button> likeButton;
    Platform::ObjectRef<Platform::Button> dislikeButton;
    Platform::ObjectRef<ElementButton> elementButton;
    Platform::ObjectRef<Platform::Text> elementNameText;
    Platform::ObjectRef<SpriteAnimation> spriteAnimation;
    Platform::ObjectRef<ElementText> rarityText;
    Platform::ObjectRef<Platform::SceneObject> elementStaff;
    Platform::ObjectRef<Platform::SceneObject> firstEver;
    Platform::ObjectRef<Platform::SceneObject> youCreated;

    int Delay = DefaultDelay;

    void Construct(std::shared_ptr<ElementsBackendService> elementsBackendService,
                   std::shared_ptr<IUserService> userService, std::shared_ptr<ISoundService> soundService,
                   PopupHub* popupHub, std::shared_ptr<IElementViewConfig> elementViewConfig);

    // Completes when the card has closed; element is none for Nothing.
    Platform::Task<> ShowResultScreen(std::shared_ptr<Element> element, CombinationResult combinationResult,
                                      Platform::CancellationToken cancellationToken);
    bool IsShowing() const { return _showing; }

private:
    static Platform::Task<> ShowAsync(Platform::ObjectRef<PreparingResultScreen> self,
                                      std::shared_ptr<Element> element, CombinationResult result,
                                      Platform::CancellationToken token);
    void Rate(bool like);
    void SetUpTile();
    void TakeInput(bool take);

    std::shared_ptr<ElementsBackendService> _elementsBackendService;
    std::shared_ptr<IUserService> _userService;
    std::shared_ptr<ISoundService> _soundService;
    Platform::ObjectRef<PopupHub> _popupHub;
    std::shared_ptr<IElementViewConfig> _elementViewConfig;
    std::shared_ptr<Element> _element;
    bool _showing = false;
    Platform::Subscription _likeSubscription;
    Platform::Subscription _dislikeSubscription;
};
