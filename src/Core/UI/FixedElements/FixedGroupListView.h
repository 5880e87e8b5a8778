#pragma once
// The group popup over the main screen: the group's name in an editable field (every change is
// stored and the slot's group tile follows) and its elements as tiles, ten to a page, with a page
// dot per page. A tap on a tile puts the element into the machine; a long press offers details and
// removal from the group.
#include <functional>
#include <memory>
#include <vector>

#include "Core/UI/FixedElements/FixedGroup.h"
#include "Platform/Di/Template.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Task.h"
#include "Service/Elements/Element.h"

namespace Platform {
class Button;
class CanvasGroup;
class HorizontalScrollSnap;
class InputField;
class ScreenKeyboard;
class SceneObject;
class Toggle;
} // namespace Platform

class ElementButton;
class FixedGroupPageView;
class FixedGroupPageViewPool;
class FixedGroupService;
class IElementService;
class PreparingDeskView;

class FixedGroupListView : public Platform::Component {
public:
    static constexpr int ElementsPerPage = 10;
    static constexpr float FadeDuration = 0.3f;

    // Set by the template.
    Platform::ObjectRef<Platform::Button> closeButton;
    Platform::ObjectRef<Platform::InputField> groupName;
    Platform::ObjectRef<Platform::CanvasGroup> canvasGroup;
    Platform::ObjectRef<Platform::HorizontalScrollSnap> horizontalScrollSnap;
    Platform::ObjectRef<Platform::SceneObject> pagesParent;
    Platform::Template togglePrefab;
    Platform::ObjectRef<Platform::SceneObject> toggleContainer;

    // showElementTooltip shows the group element tooltip at a tile with its remove action.
    void
    Construct(std::shared_ptr<IElementService> elementService,
              std::function<PreparingDeskView*()> preparingDeskView,
              std::shared_ptr<FixedGroupPageViewPool> pagePool,
              std::shared_ptr<FixedGroupService> fixedGroupService,
              std::function<void(ElementButton&, std::function<void()> removeAction)> showElementTooltip);

    Platform::Task<> Show(FixedGroup fixedGroup, bool focusOnRename);
    Platform::Task<> Hide();
    Platform::Task<> SetElements(FixedGroup fixedGroup, int pageIndex);
    void FocusOnRename();
    void ShowElementTooltip(ElementButton& elementButton);
    Platform::Task<> RemoveElement(ElementButton& elementButton);
    void SetToggles(int count);
    void PageChanged(int index);

    const FixedGroup& Group() const { return _fixedGroup; }
    bool IsShown() const;
    int PageCount() const { return static_cast<int>(_pages.size()); }
    const std::vector<Platform::ObjectRef<FixedGroupPageView>>& Pages() const { return _pages; }
    const std::vector<Platform::ObjectRef<Platform::Toggle>>& Toggles() const { return _toggles; }
    const std::shared_ptr<Platform::ScreenKeyboard>& Keyboard() const { return _keyboard; }

    // The popup under `parent`, covering it, hidden and transparent.
    static FixedGroupListView& Build(Platform::SceneObject& parent, Platform::DiContainer& container,
                                     std::function<PreparingDeskView*()> preparingDeskView);

private:
    Platform::Task<> Fade(float to);
    void OnNameChanged(const std::string& text);

    std::shared_ptr<IElementService> _elementService;
    std::function<PreparingDeskView*()> _preparingDeskView;
    std::shared_ptr<FixedGroupPageViewPool> _pagePool;
    std::shared_ptr<FixedGroupService> _fixedGroupService;
    std::function<void(ElementButton&, std::function<void()>)> _showElementTooltip;
    FixedGroup _fixedGroup;
    std::vector<Platform::ObjectRef<FixedGroupPageView>> _pages;
    std::vector<Platform::ObjectRef<Platform::Toggle>> _toggles;
    std::vector<Platform::Subscription> _toggleListeners;
    std::shared_ptr<Platform::ScreenKeyboard> _keyboard;
    Platform::Subscription _nameChanged;
    Platform::Subscription _closeClick;
    Platform::Subscription _pageChanged;
    Platform::DiContainer* _diContainer = nullptr;
    int _build = 0;
};
