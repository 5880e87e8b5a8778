#pragma once
// One pinned slot: empty, one pinned element (a tile) or a group (a group tile). A tap on the tile
// puts its element into the machine; a long press shows the slot's tooltip. In pinning mode the
// slot offers its select button ("Pin to slot", or "Add to group" on a group). Every change is
// stored at once: the entry through the catalogue, a group record through FixedGroupService.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Core/UI/FixedElements/FixedGroup.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Service/Elements/Element.h"

namespace Platform {
class Button;
class SceneObject;
class Text;
} // namespace Platform

class ElementButton;
class FixedGroupService;
class FixedGroupView;
class IElementButtonFactory;
class IElementService;
class ISoundService;
class PreparingDeskView;
class FixedElementSlot;

// What a slot needs of the rest of the screen, given by the container.
struct FixedElementSlotContext {
    std::shared_ptr<IElementService> elementService;
    std::shared_ptr<IElementButtonFactory> elementButtonFactory;
    std::shared_ptr<ISoundService> soundService;
    std::shared_ptr<FixedGroupService> fixedGroupService;
    std::function<PreparingDeskView*()> preparingDeskView;
    // A new group tile under the parent.
    std::function<FixedGroupView*(Platform::RectTransform*)> createGroupView;
    // The tooltips of a pinned element and of a group; none shows nothing.
    std::function<void(FixedElementSlot&)> showElementTooltip;
    std::function<void(FixedElementSlot&)> showGroupTooltip;
};

class FixedElementSlot : public Platform::Component {
public:
    static constexpr const char* PinText = "Pin to slot";
    static constexpr const char* AddToGroupText = "Add to group";

    // Set by the template.
    Platform::ObjectRef<Platform::SceneObject> elementButtonParent;
    Platform::ObjectRef<Platform::Button> selectButton;
    Platform::ObjectRef<Platform::Text> selectText;

    // Empties this slot; given by the slot view.
    std::function<void()> RemoveElementAction;

    void Construct(std::shared_ptr<const FixedElementSlotContext> context);

    int Index() const { return _index; }
    void SetIndex(int index) { _index = index; }
    // Pins the element here, replacing a pinned one; on a group, adds it to the group instead.
    void SetElement(const std::shared_ptr<Element>& element);
    // Shows the group stored under the key as this slot's own (its index, and its key from now on);
    // none stored leaves the slot empty.
    void SetGroup(const std::string& key);
    void SetGroupView(const FixedGroup& fixedGroup);
    // Makes the slot a group named "Group {index + 1}" holding its pinned element, if any.
    void CreateGroup();
    // Dissolves the group: the slot and the group record become empty.
    void RemoveGroup();
    void StartSelect(const std::shared_ptr<Element>& element, std::function<void()> hideAction);
    void StopSelect();
    // Hides and clears the pinned tile; it is destroyed by the next SetElement.
    void Clear();

    // The tile of the pinned element (null while empty or a group), and the group tile.
    ::ElementButton* ElementButton() const;
    ::FixedGroupView* FixedGroupView() const;

protected:
    void OnDestroy() override;

private:
    void DestroyTile();
    void DestroyGroupView();

    std::shared_ptr<const FixedElementSlotContext> _context;
    int _index = 0;
    Platform::ObjectRef<::ElementButton> _elementButton;
    Platform::ObjectRef<::FixedGroupView> _fixedGroupView;
    Platform::ObjectRef<Platform::SceneObject> _selectButtonParent;
    Platform::Subscription _tileLongPress;
    Platform::Subscription _groupLongPress;
    Platform::Subscription _selectClick;
    Platform::Subscription _groupUpdated;
};
