#pragma once
// The reveal of received elements: a closed box drops into place and shakes, bursts open in a puff of
// smoke, and up to ten tiles fly out to their slots while the counter counts down. The add button
// shows 5 s after the reveal starts or when it ends, whichever comes first; it closes the popup and
// then puts every element at the front of the recently used panel, 200 ms apart. The adding runs on
// the factory's tasks: it goes on after the popup is gone and uses only the panel.
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "Core/UI/ElementPack/IElementPackPopupFactory.h"
#include "Core/UI/Popup/BasePopup.h"
#include "Core/UI/Popup/BasePopupFactory.h"
#include "Platform/Di/Template.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/TaskScope.h"

namespace Platform {
class Button;
class Image;
class Text;
} // namespace Platform

class Element;
class FlexElementPanelView;
class IElementButtonFactory;
class SpriteAnimation;

class ElementPackPopup : public BasePopup {
public:
    static constexpr const char* TitleText = "New elements";
    static constexpr const char* AddText = "Add";
    static constexpr int MaxFlyingTiles = 10;
    static constexpr double AddButtonDelay = 5.0; // seconds after the reveal starts
    static constexpr float TileScale = 0.9f;

    // Set by the template.
    Platform::ObjectRef<Platform::SceneObject> elementGroupContainer;
    Platform::ObjectRef<Platform::Button> addElementButton;
    Platform::ObjectRef<Platform::SceneObject> closedBox;
    Platform::ObjectRef<Platform::SceneObject> openBoxParent;
    Platform::ObjectRef<Platform::Image> openBoxImage;
    Platform::ObjectRef<Platform::Text> countText;
    std::vector<Platform::ObjectRef<Platform::SceneObject>> slots;
    Platform::ObjectRef<Platform::SceneObject> spawnPoint;
    Platform::ObjectRef<SpriteAnimation> smokeAnimation;
    // Set by the factory: closes the popup and adds the elements to the panel.
    std::function<void(Platform::ObjectRef<ElementPackPopup>, std::vector<std::shared_ptr<Element>>)>
        addAction;

    void Construct(std::shared_ptr<IElementButtonFactory> elementButtonFactory);
    void AddElements(std::vector<std::shared_ptr<Element>> elements);
    const std::vector<std::shared_ptr<Element>>& Elements() const { return _elements; }

    // The reveal; the parameter is not used.
    Platform::Task<> Open(std::any param = {}) override;
    // The add button's action (fire and forget).
    void AddElements();
    // Shows the add button after 5 s, or at once when the token is cancelled.
    Platform::Task<> HideAddButton(Platform::CancellationToken token);

    static Platform::Template MakeTemplate();

protected:
    // The base step, then the add button wired.
    void Initialize() override;

private:
    Platform::Task<> Reveal();

    std::shared_ptr<IElementButtonFactory> _elementButtonFactory;
    std::vector<std::shared_ptr<Element>> _elements;
    Platform::Subscription _add;
};

class ElementPackPopupFactory : public IElementPackPopupFactory {
public:
    static constexpr double AddInterval = 0.2; // seconds between two elements put into the panel

    // `panel` is resolved when the first adding runs.
    ElementPackPopupFactory(std::shared_ptr<IBasePopupFactory<ElementPackPopup>> popupFactory,
                            std::function<FlexElementPanelView*()> panel);

    BasePopup* Create(Platform::RectTransform* parent,
                      const std::vector<std::shared_ptr<Element>>& elements) override;
    // Waits for the popup's close, then puts each element at the front of the panel, 200 ms apart.
    Platform::Task<> Add(Platform::ObjectRef<ElementPackPopup> popup,
                         std::vector<std::shared_ptr<Element>> elements);

private:
    std::shared_ptr<IBasePopupFactory<ElementPackPopup>> _popupFactory;
    std::function<FlexElementPanelView*()> _panel;
    Platform::TaskScope _tasks; // last: ends the addings before the members they use

public:
    // Its member coroutines end with it.
    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }
};
