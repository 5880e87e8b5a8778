#pragma once
// One position of a history row: an element tile (not interactable) followed by a sign ("+" or "=").
// Every SetElement destroys the tile it shows and makes a new one; SetSign(Nothing) hides the whole
// position.
#include <memory>

#include "Core/UI/History/HistoryElementButtonSign.h"
#include "Platform/Di/Factory.h"
#include "Platform/Di/Template.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Service/Elements/Element.h"

namespace Platform {
class LayoutElement;
class RectTransform;
class Text;
} // namespace Platform

class ElementButton;
class IElementButtonFactory;

class HistoryElementButton : public Platform::Component {
public:
    using Factory = Platform::Factory<HistoryElementButton*(Platform::RectTransform*)>;

    static constexpr float TileSize = 150;
    static constexpr float SignSize = 37.5f;
    static constexpr const char* PlusText = "+";
    static constexpr const char* EqualsText = "=";

    // Set by the template.
    Platform::ObjectRef<Platform::Text> signText;
    Platform::ObjectRef<Platform::LayoutElement> layoutElement;

    void Construct(std::shared_ptr<IElementButtonFactory> elementButtonFactory);

    // A new tile for the element (none: the missing-element look) before the sign.
    void SetElement(std::shared_ptr<Element> element);
    void SetSign(HistoryElementButtonSign sign);

    ElementButton* Tile() const { return _elementButton.Get(); }

    static Platform::Template MakeTemplate();

private:
    std::shared_ptr<IElementButtonFactory> _elementButtonFactory;
    Platform::ObjectRef<ElementButton> _elementButton;
};
