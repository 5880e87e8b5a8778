#pragma once
// One parent cell of the hint tree: the element's tile (not interactable: taps go to the cell's own
// button), the opened mark, and a background that shows the selection in the colour of the row
// below it.
#include <memory>

#include "Core/UI/Tips/TipParentRow.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Service/Elements/Element.h"

namespace Platform {
class Button;
class Image;
class SceneObject;
} // namespace Platform

class ElementButton;

class TipElement : public Platform::Component {
public:
    // Set by the template.
    Platform::ObjectRef<Platform::Image> background;
    Platform::ObjectRef<Platform::Image> shadow;
    Platform::ObjectRef<Platform::SceneObject> markImage;
    Platform::ObjectRef<Platform::SceneObject> elementButtonPlace;
    Platform::ObjectRef<Platform::Button> button;
    Platform::Color _defaultColor;

    std::shared_ptr<::Element> Element;
    bool IsSelected = false;
    // The tile in elementButtonPlace.
    Platform::ObjectRef<ElementButton> tile;
    // The cell button's listener.
    Platform::Subscription click;

    void Init(TipColors colors, TipParentRow* row);
    bool IsOpened() const { return _isOpened; }
    void SetIsOpened(bool opened);
    // Clears the selection of every cell of the row, then selects this one.
    void Select();
    void DeSelect() { IsSelected = false; }
    TipParentRow* Row() const { return _tipParentRow.Get(); }

protected:
    void OnEnable() override;
    void Update(float dt) override;

private:
    void PaintDefault();

    bool _isOpened = false;
    bool _painted = false;
    Platform::ObjectRef<TipParentRow> _tipParentRow;
    TipColors _colors;
};
