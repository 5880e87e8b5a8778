/*
 * Initialize adds a layout group and then a layout element, and SetCellSize writes the size to
 * that element and to the rectangle. AddChild then fills the cell with views it only points to,
 * and their order in _children is the order in which they were added.
 */
#include "Core/PooledScroll/ScrollCell.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/VerticalLayoutGroup.h"

void ScrollCell::Initialize(bool vertical, Platform::Vector2 cellSize) {
    _vertical = vertical;
    _cellSize = cellSize;
    CreateGroup();
    CreateLayoutElement();
}

void ScrollCell::CreateGroup() {
    Platform::HorizontalOrVerticalLayoutGroup* group = nullptr;
    // The group runs across the scroll axis: a vertically scrolling grid needs rows, so its cells
    // lay views out horizontally.
    if (_vertical)
        group = &Object().AddComponent<Platform::HorizontalLayoutGroup>();
    else
        group = &Object().AddComponent<Platform::VerticalLayoutGroup>();
    group->spacing = _spacing;
    group->childAlignment = _childAlignment;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
}

void ScrollCell::CreateLayoutElement() {
    Object().AddComponent<Platform::LayoutElement>();
    SetCellSize(_cellSize);
}

void ScrollCell::SetCellSize(Platform::Vector2 cellSize) {
    _cellSize = cellSize;
    auto* element = Object().GetComponent<Platform::LayoutElement>();
    // Before Initialize there is no layout element; the size is then only stored.
    if (!element) return;
    element->SetPreferredWidth(_cellSize.x);
    element->SetPreferredHeight(_cellSize.y);
    // A content layout that does not control child sizes reads the rectangle instead.
    Transform().SetSizeWithCurrentAnchors(0, _cellSize.x);
    Transform().SetSizeWithCurrentAnchors(1, _cellSize.y);
}

void ScrollCell::AddChild(IPoolingGameObject& child) {
    // The view is moved before it is shown, so it does not appear under its former parent.
    child.Transform().SetParent(&Transform());
    child.Transform().Object().SetActive(true);
    _children.push_back(&child);
}
