/*
 * Switches one slot between a tile and a group view and writes each change to the services in the
 * shared context. SetElement and SetGroup fill the slot, CreateGroup turns a tile into a group,
 * and RemoveGroup empties it again. StartSelect and StopSelect bracket a pinning session, in which
 * a click on the select button ends in SetElement. Construct must come first, because most
 * operations return without effect while there is no context, and _index must be right before
 * anything is stored, since it addresses both the entry and the group record.
 */
#include "Core/UI/FixedElements/FixedElementSlot.h"

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementButton/IElementButtonFactory.h"
#include "Core/UI/FixedElements/FixedGroupService.h"
#include "Core/UI/FixedElements/FixedGroupView.h"
#include "Core/UI/PreparingDesk/PreparingDeskView.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/LongPressDetector.h"
#include "Platform/UI/Text.h"
#include "Service/Elements/IElementService.h"
#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"

using namespace Platform;

namespace {

// Applied on all four sides: in a 100 x 100 parent the tile measures 90 x 90.
constexpr float TileInset = 5;

void Stretch(RectTransform& t, float inset) {
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    t.pivot = {0.5f, 0.5f};
    t.SetOffsets({inset, inset}, {-inset, -inset});
}

} // namespace

void FixedElementSlot::Construct(std::shared_ptr<const FixedElementSlotContext> context) {
    _context = std::move(context);
    if (_context && _context->fixedGroupService)
        _groupUpdated =
            _context->fixedGroupService->OnFixedGroupUpdated.Subscribe([this](const FixedGroup& group) {
                // The service announces changes of every slot's group through one event, so each
                // slot picks out its own by index. The view is redrawn from the announced group
                // and nothing is stored here, so the update does not trigger another one.
                if (group.index != _index) return;
                if (::FixedGroupView* view = _fixedGroupView.Get()) view->SetGroup(group);
            });
    // The select button is visible only between StartSelect and StopSelect.
    if (selectButton) selectButton->Object().SetActive(false);
}

ElementButton* FixedElementSlot::ElementButton() const {
    return _elementButton.Get();
}

FixedGroupView* FixedElementSlot::FixedGroupView() const {
    return _fixedGroupView.Get();
}

void FixedElementSlot::SetElement(const std::shared_ptr<Element>& element) {
    if (!element || !_context) return;
    if (::FixedGroupView* group = _fixedGroupView.Get()) {
        // Stores the whole group again, and only if the view accepted the element; a refused one
        // leaves the record untouched. The slot's entry already holds the group key and needs no
        // change.
        if (group->AddElement(element->Name))
            _context->fixedGroupService->SetFixedGroup(_index, group->Group(), false);
        return;
    }
    // The old tile goes before the factory is checked, so without a factory or parent the slot
    // ends up with no tile and its stored entry unchanged.
    DestroyTile();
    if (!_context->elementButtonFactory || !elementButtonParent) return;
    ::ElementButton* tile =
        _context->elementButtonFactory->Create(&elementButtonParent->Transform(), element);
    Stretch(tile->Transform(), TileInset);
    _elementButton = tile;
    if (tile->longPressDetector)
        _tileLongPress = tile->longPressDetector->OnLongPress.AddListener([this] {
            if (_context->soundService)
                SoundServiceExtensions::Play(*_context->soundService, GeneralSoundTypes::GeneralButtonClick);
            if (_context->showElementTooltip) _context->showElementTooltip(*this);
        });
    // Captures the desk getter by value rather than the slot, and asks for the desk at each tap,
    // so a desk that does not exist yet or any more is simply skipped.
    tile->ClickAction = [desk = _context->preparingDeskView](const std::shared_ptr<Element>& tapped) {
        if (PreparingDeskView* view = desk ? desk() : nullptr) view->AddElement(tapped);
    };
    _context->elementService->SetFixedElement(element->Name, _index);
    // Copied at this moment: RemoveElementAction has to be set on the slot before SetElement, or
    // the tile keeps an older or empty action.
    tile->RemoveElementAction = RemoveElementAction;
}

void FixedElementSlot::SetGroup(const std::string& key) {
    if (!_context) return;
    auto group = _context->fixedGroupService->GetFixedGroup(key);
    if (!group) return;
    // The slot decides where its group lives: a damaged index never reaches another slot.
    group->index = _index;
    // A slot with index 2 that is handed the key of slot 4 shows that group, but saves it under
    // the key of slot 2 and rewrites its own entry to match. The record under the foreign key is
    // not touched.
    const std::string own = FixedGroupService::Key(_index);
    if (key != own) {
        // Every later change is stored under this slot's key; the entry follows so none is lost.
        Log::Warning("Pinned slot {} named the group {}; it is kept as {}", _index, key, own);
        _context->fixedGroupService->SetFixedGroup(own, group, false);
        _context->elementService->SetFixedElement(own, _index);
    }
    SetGroupView(*group);
}

// Only changes what is shown; storing is left to the callers. The old view is destroyed first,
// even if no new one can be made.
void FixedElementSlot::SetGroupView(const FixedGroup& fixedGroup) {
    DestroyGroupView();
    if (!_context || !_context->createGroupView || !elementButtonParent) return;
    ::FixedGroupView* view = _context->createGroupView(&elementButtonParent->Transform());
    if (!view) return;
    Stretch(view->Transform(), TileInset);
    _fixedGroupView = view;
    view->SetGroup(fixedGroup);
    if (view->longPressDetector)
        _groupLongPress = view->longPressDetector->OnLongPress.AddListener([this] {
            if (_context->soundService)
                SoundServiceExtensions::Play(*_context->soundService, GeneralSoundTypes::GeneralButtonClick);
            if (_context->showGroupTooltip) _context->showGroupTooltip(*this);
        });
}

void FixedElementSlot::CreateGroup() {
    if (!_context) return;
    // The index counts from 0 and the name from 1, so slot 2 becomes "Group 3".
    FixedGroup group(_index, "Group " + std::to_string(_index + 1), {});
    // The element's name has to be copied into the group before DestroyTile, which drops the tile
    // it is read from.
    if (::ElementButton* tile = _elementButton.Get(); tile && tile->GetElement())
        group.elements.push_back(tile->GetElement()->Name);
    DestroyTile();
    SetGroupView(group);
    _context->fixedGroupService->SetFixedGroup(_index, group, false);
    // The entry now holds the group key in place of an element name;
    // FixedElementsView::SetElements recognises it by that key on the next load.
    _context->elementService->SetFixedElement(FixedGroupService::Key(_index), _index);
}

void FixedElementSlot::RemoveGroup() {
    if (!_fixedGroupView || !_context) return;
    // The view goes before the record, so an update announced by the store finds no view to
    // redraw.
    DestroyGroupView();
    _context->elementService->SetFixedElement(std::string(), _index);
    _context->fixedGroupService->SetFixedGroup(_index, std::nullopt, false);
}

void FixedElementSlot::StartSelect(const std::shared_ptr<Element>& element,
                                   std::function<void()> hideAction) {
    Button* button = selectButton.Get();
    if (!button) return;
    RectTransform* parent = button->Transform().Parent();
    // Remembers the button's home before it may move onto the group tile. StopSelect must run
    // before the next StartSelect, otherwise the group tile would be recorded as home.
    _selectButtonParent = parent ? &parent->Object() : nullptr;
    ::FixedGroupView* group = _fixedGroupView.Get();
    if (selectText) selectText->text = group ? AddToGroupText : PinText;
    if (group && group->selectedParent) button->Transform().SetParent(&group->selectedParent->Transform());
    button->Object().SetActive(true);
    // The element is stored before hideAction ends the session, because that action leads back to
    // StopSelect, which removes this very listener.
    _selectClick = button->onClick.AddListener([this, element, hideAction = std::move(hideAction)] {
        SetElement(element);
        if (hideAction) hideAction();
    });
}

void FixedElementSlot::StopSelect() {
    Button* button = selectButton.Get();
    if (!button) return;
    // Brings the button home before the reference is dropped; a button that never moved is just
    // set to the same parent again.
    if (SceneObject* parent = _selectButtonParent.Get()) button->Transform().SetParent(&parent->Transform());
    _selectButtonParent = nullptr;
    button->Object().SetActive(false);
    _selectClick.Unsubscribe();
    button->onClick.RemoveAllListeners();
}

void FixedElementSlot::Clear() {
    ::ElementButton* tile = _elementButton.Get();
    if (!tile) return;
    // The tile stays referenced, so ElementButton() still returns it until DestroyTile runs.
    tile->Object().SetActive(false);
    tile->Clear();
}

void FixedElementSlot::DestroyTile() {
    _tileLongPress.Unsubscribe();
    if (::ElementButton* tile = _elementButton.Get()) tile->Object().Destroy();
    _elementButton = nullptr;
}

void FixedElementSlot::DestroyGroupView() {
    _groupLongPress.Unsubscribe();
    if (::FixedGroupView* view = _fixedGroupView.Get()) {
        // The select button may sit on the group tile; it goes back to the slot first.
        if (selectButton && _selectButtonParent && view->selectedParent &&
            selectButton->Transform().Parent() == &view->selectedParent->Transform())
            selectButton->Transform().SetParent(&_selectButtonParent->Transform());
        // Destroying the view takes its children along, which is why the select button has to be
        // moved out beforehand.
        view->Object().Destroy();
    }
    _fixedGroupView = nullptr;
}

void FixedElementSlot::OnDestroy() {
    _groupUpdated.Unsubscribe();
    _tileLongPress.Unsubscribe();
    _groupLongPress.Unsubscribe();
    _selectClick.Unsubscribe();
}
