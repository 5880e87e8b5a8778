#pragma once
// A small embedded panel for picking one of the player's elements by name: a search field that keeps
// the screen keyboard up, four tiles with the first matches in catalogue order, a close and an apply
// button. The embedding screen decides what a pick means through three events.
//
// Use: activate the control's object, Open, then add listeners (every Close drops them all).
// onElementSelected is raised by a tapped tile and leaves the search open; onClosed (close button or
// the keyboard going away) and onApply (apply button) are raised before the control closes itself.
// The query matches names without regard to case, and an empty query shows the first four elements.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Di/Template.h"
#include "Platform/Events/Event.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Service/Elements/Element.h"

namespace Platform {
class Button;
class ScreenKeyboard;
class SceneObject;
} // namespace Platform

class ElementButton;
class IElementButtonFactory;
class IElementService;
class SearchInputField;

class SearchElementControl : public Platform::Component {
public:
    static constexpr int ResultCount = 4;
    static constexpr const char* Placeholder = "Search";

    // Set by the template.
    Platform::ObjectRef<SearchInputField> searchInputField;
    Platform::ObjectRef<Platform::SceneObject> elementContainer;
    Platform::ObjectRef<Platform::Button> closeButton;
    Platform::ObjectRef<Platform::Button> applyButton;

    Platform::Event<std::shared_ptr<Element>> onElementSelected;
    Platform::Event<> onClosed;
    Platform::Event<> onApply;

    void Construct(std::shared_ptr<IElementButtonFactory> elementButtonFactory,
                   std::shared_ptr<IElementService> elementService);

    bool IsOpen() const { return _isOpen; }
    // Shows or hides the tiles' icons, shows the matches of the field's text and raises the keyboard.
    void Open(bool iconSwitch);
    void Close();

    // The four result tiles in order, made once.
    const std::vector<Platform::ObjectRef<ElementButton>>& ResultTiles() const { return _cachedElements; }

    // The control's template: a panel with the field on top, the tiles' row and the two buttons.
    static Platform::Template MakeTemplate();

protected:
    void Start() override;
    void Update(float dt) override;
    // A keyboard this control raised goes with it.
    void OnDestroy() override;

private:
    void Create();
    ElementButton* CreateElementButton(std::shared_ptr<Element> element);
    void OnSearchInputFieldValueChanged(const std::string& query);
    // Follows the catalogue, which only grows during a run.
    void RefreshNames();
    void OnKeyboardClosed();
    void OnCloseClicked();
    void OnApplyClicked();

    std::shared_ptr<IElementButtonFactory> _elementButtonFactory;
    std::shared_ptr<IElementService> _elementService;
    std::vector<Platform::ObjectRef<ElementButton>> _cachedElements;
    // The catalogue's names in lower case and in its order, each ended by a zero byte, and where each
    // starts: a keystroke scans this one buffer instead of the elements themselves.
    std::string _lowerNames;
    std::vector<std::size_t> _nameStarts;
    std::vector<Platform::Subscription> _subscriptions;
    std::shared_ptr<Platform::ScreenKeyboard> _keyboard;
    bool _isKeyboardVisible = false;
    bool _isOpen = false;
    bool _created = false;
};
