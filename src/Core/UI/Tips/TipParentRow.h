#pragma once
// The rows of the hint tree: a row of parent cells, and the text row under the last one with the
// message, the buy, create and continue buttons. Every frame a row paints its background with the
// colour of its position in the tree (position mod the number of colours).
#include <memory>
#include <string>
#include <vector>

#include "Platform/Math/Vector2.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace Platform {
class Button;
class CanvasGroup;
class Image;
class LayoutElement;
class SceneObject;
class Text;
} // namespace Platform

class TipElement;

using TipColors = std::shared_ptr<const std::vector<Platform::Color>>;

class TipParentRow : public Platform::Component {
public:
    // Set by the template.
    Platform::ObjectRef<Platform::Image> background;
    Platform::ObjectRef<Platform::SceneObject> content;
    Platform::ObjectRef<Platform::CanvasGroup> canvasGroup;
    Platform::ObjectRef<Platform::LayoutElement> layoutElement; // the row's height in the tree
    // The row's cells, in recipe order.
    std::vector<Platform::ObjectRef<TipElement>> TipElements;
    // The popup's colours; none or empty paints nothing.
    TipColors colors;

    // The row's position among the tree content's children.
    int Index() const;
    float Height() const;
    void SetHeight(float height);
    // The cell selected in this row; none when no cell is.
    TipElement* SelectedElement() const;

protected:
    void Update(float dt) override;
};

class TipTextRow : public TipParentRow {
public:
    // Set by the template.
    Platform::ObjectRef<Platform::Text> text;
    Platform::ObjectRef<Platform::Button> buyButton;
    Platform::ObjectRef<Platform::SceneObject> tipIcon;
    Platform::ObjectRef<Platform::SceneObject> goldIcon;
    Platform::ObjectRef<Platform::Text> amountText;
    Platform::ObjectRef<Platform::Button> createButton;
    Platform::ObjectRef<Platform::Button> continueButton;

    // Hides the create button and shows the message.
    void SetText(const std::string& message);
    // The price in hint charges: the hint icon and the amount.
    void ShowTipIcon(int amount);
    // The price in gold: the gold icon and the amount.
    void ShowGoldIcon(int amount);

    void ShowBuyButton(bool shown);
    void ShowCreateButton(bool shown);
    void ShowContinueButton(bool shown);
    void HideText();
    bool IsTextShown() const;
};
