/*
 * Paints a hint tree cell from its selection flag as frames pass: its default colour while
 * unselected, the colour of the row beneath it while selected. Selecting goes through the owning
 * row, clearing the flags of its cells first.
 */
#include "Core/UI/Tips/TipElement.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Image.h"

using namespace Platform;

void TipElement::Init(TipColors colors, TipParentRow* row) {
    _colors = std::move(colors);
    _tipParentRow = row;
    PaintDefault();
}

void TipElement::SetIsOpened(bool opened) {
    _isOpened = opened;
    if (markImage) markImage->SetActive(opened);
}

void TipElement::Select() {
    if (TipParentRow* row = _tipParentRow.Get())
        for (const auto& cell : row->TipElements)
            if (cell) cell->IsSelected = false;
    IsSelected = true;
}

void TipElement::PaintDefault() {
    if (background) background->color = _defaultColor;
    if (shadow) shadow->color = _defaultColor;
}

void TipElement::OnEnable() {
    if (_painted) return;
    _painted = true;
    PaintDefault();
}

void TipElement::Update(float) {
    if (!_colors || _colors->empty()) return;
    if (!IsSelected) return PaintDefault();
    const int n = static_cast<int>(_colors->size());
    const int rowIndex = _tipParentRow ? _tipParentRow->Index() : 0;
    // With 5 colours, a selected cell of row 4 takes (4 + 1) % 5 = 0, as does the row at position
    // 5.
    if (background) background->color = (*_colors)[static_cast<std::size_t>((rowIndex + 1) % n)];
    if (shadow) shadow->color = Color::White();
}
