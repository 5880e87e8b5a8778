#pragma once
// The element tile every element list shows: icon, rarity flask, name label, the locked look of a
// closed element, the first-in-the-world mark and three actions (tap, long press, remove).
//
// Binding the name it already shows changes nothing; an element without a name shows "???". An icon
// not loaded yet (or the placeholder picture) shows as a square in the rarity's colour with the
// name's initial. Tiles from the pool are cleared when they go back; tiles made by the factory
// elsewhere are destroyed by their owners. Show and hide animations end quietly with the tile.
#include <functional>
#include <memory>
#include <optional>

#include "Core/PooledData/ItemView.h"
#include "Platform/Di/Template.h"
#include "Platform/Events/Event.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "Service/Elements/Element.h"

namespace Platform {
class Button;
class CanvasGroup;
class Image;
class LongPressDetector;
class SceneObject;
class Text;
} // namespace Platform

class ElementText;
class IElementIconService;
class IElementViewConfig;

class ElementButton : public ItemView<std::shared_ptr<Element>> {
public:
    static constexpr float AnimationDuration = 0.5f;
    static constexpr float IconFadeDuration = 0.3f;
    static constexpr const char* UnknownName = "???";

    // Set by the template.
    Platform::ObjectRef<Platform::Image> imageIcon;
    Platform::ObjectRef<Platform::SceneObject> iconContainer;
    Platform::ObjectRef<Platform::SceneObject> elementTextContainer;
    Platform::ObjectRef<ElementText> elementText;
    Platform::ObjectRef<Platform::Button> button;
    Platform::ObjectRef<Platform::Image> flaskImage;
    Platform::ObjectRef<Platform::CanvasGroup> canvasGroup;
    Platform::ObjectRef<Platform::SceneObject> firstEverTransform;
    Platform::ObjectRef<Platform::LongPressDetector> longPressDetector;
    Platform::ObjectRef<Platform::Text> initialText; // the placeholder's initial

    std::function<void(std::shared_ptr<Element>)> ClickAction;
    std::function<void()> RemoveElementAction;

    void Construct(std::shared_ptr<IElementViewConfig> elementViewConfig,
                   std::shared_ptr<IElementIconService> elementIconService);

    const std::shared_ptr<Element>& GetElement() const { return _element; }
    void SetElement(std::shared_ptr<Element> elem);
    void SetIcon(const Element& element);
    void TextSwitch(bool isOn);
    void IconSwitch(bool isOn);
    void TurnOffTextBackground();
    Platform::Task<> PlayShowAnimation();
    Platform::Task<> PlayHideAnimation();
    void Clear();

    void Initialize(const PooledData<std::shared_ptr<Element>>& data) override;
    void Upload() override {}

    bool IsInteractable() const;
    void SetInteractable(bool value);
    bool ShowFirstEver() const { return _showFirstEver; }
    void SetShowFirstEver(bool value);

    // The tile's template: a square-ish tile that fills the rectangle its parent gives it.
    static Platform::Template MakeTemplate();

protected:
    void OnDestroy() override;

private:
    void OnClick();
    void Subscribe();
    void Unsubscribe();
    void OnIconChanged();
    void ShowIcon();
    void UpdateFirstEver();
    static Platform::Task<> FadeIcon(Platform::ObjectRef<ElementButton> self,
                                     Platform::CancellationToken token);
    Platform::Task<> Animate(float from, float to, bool outBack);

    std::shared_ptr<IElementViewConfig> _elementViewConfig;
    std::shared_ptr<IElementIconService> _elementIconService;
    std::shared_ptr<Element> _element;
    Platform::Subscription _iconSubscription;
    Platform::Subscription _clickSubscription;
    std::unique_ptr<Platform::CancellationTokenSource> _cancellationTokenSource =
        std::make_unique<Platform::CancellationTokenSource>();
    bool _showFirstEver = false;
    bool _closed = false;
};
