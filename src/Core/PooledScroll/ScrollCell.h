#pragma once
// One row of a grid (one column of a horizontal grid): a small container that lays out the item
// views of its row side by side. Cells are made from a template at run time and pooled; they keep
// their layout components across reuse, so recycling only moves views in and out.
#include <vector>

#include "Core/Pooling/IPoolingGameObject.h"
#include "Platform/Scene/Component.h"
#include "Platform/UI/TextAnchor.h"

class ScrollCell : public Platform::Component, public virtual IPoolingGameObject {
public:
    // Template values: the gap between the views and where they align inside the cell.
    void SetSpacing(float spacing) { _spacing = spacing; }
    void SetChildAlignment(Platform::TextAnchor alignment) { _childAlignment = alignment; }

    int Index = 0;

    Platform::RectTransform& Transform() const override { return Component::Transform(); }
    const Platform::LivenessToken& Liveness() const override { return Component::Liveness(); }
    float Spacing() const { return _spacing; }
    const std::vector<IPoolingGameObject*>& Children() const { return _children; }
    IPoolingGameObject* operator[](int index) const { return _children[static_cast<std::size_t>(index)]; }

    // A cell of a vertically scrolling grid is a row (its views side by side), otherwise a column.
    // Adds the cell's layout components; call it once.
    void Initialize(bool vertical, Platform::Vector2 cellSize);
    // The size the content's layout gives the cell.
    void SetCellSize(Platform::Vector2 cellSize);
    // Moves the view under the cell, shows it and appends it to the row.
    void AddChild(IPoolingGameObject& child);
    // Forgets the views; they are not touched.
    void Clear() { _children.clear(); }

private:
    void CreateGroup();
    void CreateLayoutElement();

    float _spacing = 0;
    Platform::TextAnchor _childAlignment = Platform::TextAnchor::UpperLeft;
    Platform::Vector2 _cellSize;
    bool _vertical = true;
    std::vector<IPoolingGameObject*> _children;
};
