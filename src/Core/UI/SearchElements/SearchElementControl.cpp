/*
 * Searches the element names as the player types and shows the matches on a fixed row of reused
 * tiles. Create wires the field, buttons and tiles once; Open then runs a first search, raises the
 * screen keyboard and focuses the field. Each text change extends a flat lower-case copy of the
 * names, searches it and refills the tiles. The control ends by a button or by the keyboard going
 * down, which Update polls for; those paths raise their event first and then call Close, which
 * drops the listeners.
 */
#include "Core/UI/SearchElements/SearchElementControl.h"

#include <algorithm>

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementButton/IElementButtonFactory.h"
#include "Core/UI/SearchElements/SearchInputField.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Text/TextInfo.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/ScreenKeyboard.h"
#include "Service/Elements/IElementService.h"

using namespace Platform;

namespace {

constexpr Vector2 PanelSize{1000, 640};
constexpr float FieldHeight = 120;
constexpr float TilesTop = Theme::Margin + FieldHeight + 24;
constexpr float TilesHeight = 216;
constexpr Vector2 ButtonSize{440, Theme::ButtonHeight};

} // namespace

void SearchElementControl::Construct(std::shared_ptr<IElementButtonFactory> elementButtonFactory,
                                     std::shared_ptr<IElementService> elementService) {
    _elementButtonFactory = std::move(elementButtonFactory);
    _elementService = std::move(elementService);
}

void SearchElementControl::Start() {
    Create();
}

void SearchElementControl::Create() {
    // Both Start and Open come here, in either order; a second pass would double the listeners and
    // the tiles.
    if (_created) return;
    _created = true;
    if (auto* field = searchInputField.Get()) {
        field->needRefocus = true;
        _subscriptions.push_back(field->onValueChanged.AddListener(
            [this](const std::string& query) { OnSearchInputFieldValueChanged(query); }));
    }
    if (auto* button = closeButton.Get())
        _subscriptions.push_back(button->onClick.AddListener([this] { OnCloseClicked(); }));
    if (auto* button = applyButton.Get())
        _subscriptions.push_back(button->onClick.AddListener([this] { OnApplyClicked(); }));
    // The tiles start without an element and are refilled by each search. If the factory or
    // container is missing the entries are null, which is why later loops test them.
    for (int i = 0; i < ResultCount; ++i)
        _cachedElements.emplace_back(CreateElementButton(nullptr));
}

ElementButton* SearchElementControl::CreateElementButton(std::shared_ptr<Element> element) {
    if (!_elementButtonFactory || !elementContainer) return nullptr;
    ElementButton* tile = _elementButtonFactory->Create(&elementContainer->Transform(), std::move(element));
    tile->ClickAction = [this](std::shared_ptr<Element> tapped) {
        onElementSelected.Invoke(std::move(tapped));
    };
    tile->Object().SetActive(true);
    return tile;
}

void SearchElementControl::Open(bool iconSwitch) {
    Create();
    for (auto& tile : _cachedElements)
        if (tile) tile->IconSwitch(iconSwitch);
    // Fills the tiles from the text already in the field; an empty query matches at the start of
    // each name and so lists the first elements, up to ResultCount.
    OnSearchInputFieldValueChanged(searchInputField ? searchInputField->GetText() : std::string{});
    _isOpen = true;
    if (auto* panel = ScreenKeyboardPanel::Find(Object())) {
        _keyboard = panel->Open("", {ScreenKeyboardType::Default, false, false, false});
        _keyboard->SetActive(true);
        if (auto* field = searchInputField.Get()) _keyboard->Bind(*field);
    }
    if (auto* field = searchInputField.Get()) field->ActivateInputField();
    // Set before the panel need be visible; Update waits for the keyboard to turn inactive as
    // well, so a panel still hidden does not close the control.
    _isKeyboardVisible = true;
}

// Listeners last for one opening: the three events are cleared here, so a caller must subscribe
// again for the next. The open flag falls first, so when Update later sees the keyboard down,
// OnKeyboardClosed does nothing. The tiles are hidden after the text is emptied, in case that
// change runs a search that shows some.
void SearchElementControl::Close() {
    _isOpen = false;
    onElementSelected.Clear();
    if (auto* field = searchInputField.Get()) field->SetText({});
    for (auto& tile : _cachedElements)
        if (tile) tile->Object().SetActive(false);
    onClosed.Clear();
    onApply.Clear();
    if (_keyboard) _keyboard->SetActive(false);
}

// Appends only the names added since the last call: "Air" and "Fire" become "air\0fire\0" with
// starts 0 and 4. A smaller count rebuilds everything. Names already copied are not read again, so
// their order and text must stay fixed while the count does not shrink.
void SearchElementControl::RefreshNames() {
    const int count = _elementService->GetElementsCount({});
    if (count < static_cast<int>(_nameStarts.size())) {
        _lowerNames.clear();
        _nameStarts.clear();
    }
    const int known = static_cast<int>(_nameStarts.size());
    if (count == known) return;
    for (const auto& element : _elementService->GetElements(known, count - 1, {})) {
        _nameStarts.push_back(_lowerNames.size());
        // A null element still gets an empty entry, keeping positions in the start list equal to
        // element indices.
        if (element) TextInfo::AppendLower(element->Name, _lowerNames);
        _lowerNames += '\0';
    }
}

void SearchElementControl::OnSearchInputFieldValueChanged(const std::string& query) {
    if (!_elementService) return;
    RefreshNames();
    const std::string lower = TextInfo::ToLower(query);
    std::vector<std::shared_ptr<Element>> matches;
    std::size_t from = 0;
    while (from < _lowerNames.size() && matches.size() < ResultCount) {
        // One search over all names at once. For "ir" in "air\0fire\0" the first hit is at 1, in
        // name 0, which ends at 4; the search resumes there and hits 5, in name 1.
        const std::size_t at = _lowerNames.find(lower, from);
        if (at == std::string::npos) break;
        // The name the match starts in; a match that runs past its end is no match.
        const auto next = std::upper_bound(_nameStarts.begin(), _nameStarts.end(), at);
        const std::size_t index = static_cast<std::size_t>(next - _nameStarts.begin()) - 1;
        const std::size_t end = next == _nameStarts.end() ? _lowerNames.size() : *next;
        if (at + lower.size() >= end) {
            from = at + 1;
            continue;
        }
        // Jumping to the next name lists an element once, even if it contains the query twice.
        from = end;
        auto found = _elementService->GetElements(static_cast<int>(index), static_cast<int>(index), {});
        if (!found.empty()) matches.push_back(std::move(found.front()));
    }
    // Hides the whole row first, so tiles left from a longer result do not stay.
    if (auto* container = elementContainer.Get())
        for (const auto& child : container->Children())
            child->SetActive(false);
    for (std::size_t i = 0; i < matches.size() && i < _cachedElements.size(); ++i) {
        ElementButton* tile = _cachedElements[i].Get();
        if (!tile) continue;
        tile->Object().SetActive(true);
        tile->SetElement(matches[i]);
    }
}

void SearchElementControl::Update(float) {
    auto* panel = ScreenKeyboardPanel::Find(Object());
    const bool visible = panel && panel->visible();
    if (_isKeyboardVisible && !visible) {
        // A hidden panel is not enough: the keyboard must be inactive too. If no keyboard was ever
        // opened, this never closes the control and the buttons remain the way out.
        if (_keyboard && !_keyboard->active()) {
            _isKeyboardVisible = false;
            OnKeyboardClosed();
        }
        return;
    }
    if (visible) _isKeyboardVisible = true;
}

void SearchElementControl::OnDestroy() {
    if (_keyboard) _keyboard->SetActive(false);
}

void SearchElementControl::OnKeyboardClosed() {
    if (!_isOpen) return;
    onClosed.Invoke();
    Close();
}

void SearchElementControl::OnCloseClicked() {
    // Raised before Close, which clears this event's listeners.
    onClosed.Invoke();
    Close();
}

void SearchElementControl::OnApplyClicked() {
    onApply.Invoke();
    Close();
}

Template SearchElementControl::MakeTemplate() {
    return [](RectTransform* parent, DiContainer& container) -> SceneObject* {
        auto& root = TemplateKit::Root(parent, "SearchElementControl");
        root.Transform().sizeDelta = PanelSize;
        TemplateKit::Card(root, Theme::Panel, Theme::PanelRadius);
        auto& control = root.AddComponent<SearchElementControl>();

        auto& field = TemplateKit::Row(root, "SearchInputField", Theme::Margin, FieldHeight, Theme::Margin,
                                       Theme::Margin);
        control.searchInputField = &TemplateKit::MakeInputField<SearchInputField>(field, Placeholder);

        auto& tiles = TemplateKit::Row(root, "Elements", TilesTop, TilesHeight, Theme::Margin, Theme::Margin);
        auto& layout = tiles.AddComponent<HorizontalLayoutGroup>();
        layout.spacing = 24;
        layout.childAlignment = TextAnchor::MiddleCenter;
        // Tiles keep their own size and gather in the middle, however few are shown.
        layout.childForceExpandWidth = layout.childForceExpandHeight = false;
        control.elementContainer = &tiles;

        // The two buttons take 880 of the panel's 1000 units, leaving 120 for both margins and the
        // gap.
        auto& close =
            TemplateKit::Anchored(root, "CloseButton", {0, 0}, {Theme::Margin, Theme::Margin}, ButtonSize);
        control.closeButton = &TemplateKit::MakeButton(close, Theme::Error, "Close");
        auto& apply =
            TemplateKit::Anchored(root, "ApplyButton", {1, 0}, {-Theme::Margin, Theme::Margin}, ButtonSize);
        control.applyButton = &TemplateKit::MakeButton(apply, Theme::ButtonFace, "Apply");

        control.Construct(container.Resolve<IElementButtonFactory>(), container.Resolve<IElementService>());
        return &root;
    };
}
