/*
 * Fills a fixed set of tiles with elements and actions, and recycles whole pages through a pool.
 * The template creates the tiles once, hidden, and SetElements only switches them on or off. The
 * pool parks spare pages under an inactive holder. A page goes back with its elements and actions
 * still set, so whoever spawns one must set them all again.
 */
#include "Core/UI/FixedElements/FixedGroupPageView.h"

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementButton/IElementButtonFactory.h"
#include "Core/UI/TemplateKit.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/LongPressDetector.h"

using namespace Platform;

void FixedGroupPageView::SetClickAction(std::function<void(std::shared_ptr<Element>)> clickAction) {
    for (const auto& tile : elementButtons)
        if (tile) tile->ClickAction = clickAction;
}

void FixedGroupPageView::SetElements(const std::vector<std::shared_ptr<Element>>& elements) {
    for (std::size_t i = 0; i < elementButtons.size(); ++i) {
        ElementButton* tile = elementButtons[i].Get();
        if (!tile) continue;
        // Elements past the last tile are ignored, and a tile that gets hidden keeps its earlier
        // element.
        const bool shown = i < elements.size();
        tile->Object().SetActive(shown);
        if (shown) tile->SetElement(elements[i]);
    }
}

void FixedGroupPageView::SetLongPressAction(std::function<void(ElementButton&)> longPressAction) {
    _longPresses.clear();
    for (const auto& tile : elementButtons) {
        if (!tile || !tile->longPressDetector) continue;
        // Clears every listener on the detector, not just the one this page added, so a reused
        // page does not also run the action of its previous use.
        tile->longPressDetector->OnLongPress.RemoveAllListeners();
        _longPresses.push_back(
            tile->longPressDetector->OnLongPress.AddListener([action = longPressAction, ref = tile] {
                if (action && ref) action(*ref);
            }));
    }
}

int FixedGroupPageView::ShownCount() const {
    int count = 0;
    for (const auto& tile : elementButtons)
        if (tile && tile->Object().activeSelf()) ++count;
    return count;
}

Template FixedGroupPageView::MakeTemplate(std::shared_ptr<IElementButtonFactory> elementButtonFactory) {
    return [factory = std::move(elementButtonFactory)](RectTransform* parent, DiContainer&) -> SceneObject* {
        auto& root = TemplateKit::Root(parent, "FixedGroupPageView");
        auto& page = root.AddComponent<FixedGroupPageView>();
        constexpr int Rows = TileCount / Columns;
        for (int i = 0; i < TileCount; ++i) {
            auto& cell = root.CreateChild("Cell" + std::to_string(i));
            auto& t = cell.Transform();
            // Anchors run from the bottom up, hence the subtraction from 1. Tile 7 is column 2,
            // row 1: it spans 0.4 to 0.6 across and 0 to 0.5 up, in the lower row. The floats keep
            // the divisions below from being cut to whole numbers.
            const float column = static_cast<float>(i % Columns), row = static_cast<float>(i / Columns);
            t.anchorMin = {column / Columns, 1 - (row + 1) / Rows};
            t.anchorMax = {(column + 1) / Columns, 1 - row / Rows};
            t.SetOffsets({8, 8}, {-8, -8});
            ElementButton* tile = factory->Create(&t, nullptr);
            tile->Transform().StretchToParent();
            tile->Object().SetActive(false);
            page.elementButtons.emplace_back(tile);
        }
        return &root;
    };
}

FixedGroupPageViewPool::FixedGroupPageViewPool(DiContainer& container, Template pageTemplate,
                                               RectTransform& parent)
    : _container(container), _template(std::move(pageTemplate)) {
    auto& holder = parent.Object().CreateChild(HolderName);
    holder.SetActive(false);
    _holder = &holder;
    for (int i = 0; i < Prepared; ++i)
        if (FixedGroupPageView* page = Make()) _free.emplace_back(page);
}

FixedGroupPageView* FixedGroupPageViewPool::Make() {
    SceneObject* holder = _holder.Get();
    if (!holder) return nullptr;
    return InstantiateTemplate<FixedGroupPageView>(_template, &holder->Transform(), _container);
}

FixedGroupPageView* FixedGroupPageViewPool::Spawn(RectTransform& parent) {
    FixedGroupPageView* page = nullptr;
    // A spare page destroyed in the meantime reads as null and is dropped, and the search goes on.
    // A new page is made only when no live spare is left; null comes back once the holder is gone
    // too.
    while (!page && !_free.empty()) {
        page = _free.back().Get();
        _free.pop_back();
    }
    if (!page) page = Make();
    if (!page) return nullptr;
    page->Transform().SetParent(&parent);
    page->Object().SetActive(true);
    return page;
}

// Give a page back once per Spawn: a second call would list it twice, and two users could then get
// the same page. If the holder is gone, the page stays where it is, hidden, and can still be
// reused.
void FixedGroupPageViewPool::Despawn(FixedGroupPageView& page) {
    page.Object().SetActive(false);
    if (SceneObject* holder = _holder.Get()) page.Transform().SetParent(&holder->Transform());
    _free.emplace_back(&page);
}
