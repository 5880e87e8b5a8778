/*
 * Keeps the rows of the hint tree: a row's place among its siblings picks its background colour,
 * and its layout element carries the height that the popup animates. The text row adds switches
 * for its message, price and buttons, which skip a part that the template left unset.
 */
#include "Core/UI/Tips/TipParentRow.h"

#include "Core/UI/Tips/TipElement.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/Text.h"

using namespace Platform;

int TipParentRow::Index() const {
    return Transform().GetSiblingIndex();
}

float TipParentRow::Height() const {
    // Without a layout element the height comes from the rectangle, and SetHeight changes nothing.
    return layoutElement ? layoutElement->preferredHeight() : Transform().rect().height;
}

void TipParentRow::SetHeight(float height) {
    if (layoutElement) layoutElement->SetPreferredHeight(height);
}

TipElement* TipParentRow::SelectedElement() const {
    for (const auto& cell : TipElements)
        if (cell && cell->IsSelected) return cell.Get();
    return nullptr;
}

void TipParentRow::Update(float) {
    if (!colors || colors->empty() || !background) return;
    const int n = static_cast<int>(colors->size());
    // The second modulo keeps the index in range for a negative position too: with 4 colours, -1
    // gives 3 and 5 gives 1.
    background->color = (*colors)[static_cast<std::size_t>(((Index() % n) + n) % n)];
}

void TipTextRow::SetText(const std::string& message) {
    // To show the create button beside a message, call ShowCreateButton(true) after this method.
    ShowCreateButton(false);
    if (!text) return;
    text->Object().SetActive(true);
    text->text = message;
}

void TipTextRow::ShowTipIcon(int amount) {
    if (goldIcon) goldIcon->SetActive(false);
    if (amountText) amountText->text = std::to_string(amount);
    if (tipIcon) tipIcon->SetActive(true);
}

void TipTextRow::ShowGoldIcon(int amount) {
    if (goldIcon) goldIcon->SetActive(true);
    if (amountText) {
        amountText->Object().SetActive(true);
        amountText->text = std::to_string(amount);
    }
    if (tipIcon) tipIcon->SetActive(false);
}

void TipTextRow::ShowBuyButton(bool shown) {
    if (buyButton) buyButton->Object().SetActive(shown);
}

void TipTextRow::ShowCreateButton(bool shown) {
    if (createButton) createButton->Object().SetActive(shown);
}

void TipTextRow::ShowContinueButton(bool shown) {
    if (continueButton) continueButton->Object().SetActive(shown);
}

void TipTextRow::HideText() {
    if (text) text->Object().SetActive(false);
}

bool TipTextRow::IsTextShown() const {
    return text && text->Object().activeSelf();
}
