#pragma once
// One row of the collection list: the element's tile (no name label, not tappable), its name in
// title case, its rarity and categories, the first-ever mark and three buttons (details, add, rate)
// that the data provider wires. A tap on add swaps the add button for a check mark that pops in;
// binding the row to another element brings the button back.
#include <memory>
#include <vector>

#include "Core/PooledData/ItemView.h"
#include "Platform/Di/Template.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tween/Tween.h"
#include "Service/Elements/Element.h"

namespace Platform {
class Button;
class SceneObject;
class Text;
} // namespace Platform

class ElementButton;
class ElementText;
class IElementButtonFactory;

class CollectionItemView : public ItemView<std::shared_ptr<Element>> {
public:
    static constexpr float MarkDuration = 0.5f;

    // Set by the template.
    Platform::ObjectRef<Platform::Button> showElementInfoButton;
    Platform::ObjectRef<Platform::Button> addElementButton;
    Platform::ObjectRef<Platform::Button> reportButton;
    Platform::ObjectRef<Platform::Text> elementNameText;
    Platform::ObjectRef<Platform::Text> categoryNameText;
    Platform::ObjectRef<ElementText> elementText;
    Platform::ObjectRef<Platform::SceneObject> mark;
    Platform::ObjectRef<Platform::SceneObject> elementImageContainer;
    Platform::ObjectRef<Platform::SceneObject> firstEverTransform;

    void Construct(std::shared_ptr<IElementButtonFactory> elementButtonFactory);

    // The element the row shows now; none while the row is empty.
    std::shared_ptr<Element> ElementData() const;
    ElementButton* Tile() const { return _elementButton.Get(); }

    void Initialize(const PooledData<std::shared_ptr<Element>>& data) override;
    void Upload() override {}

    static Platform::Template MakeTemplate();

protected:
    // The row's own listener goes after the data provider's, which are added when the row is made.
    void Start() override;

private:
    void ShowMark();

    std::shared_ptr<IElementButtonFactory> _elementButtonFactory;
    Platform::ObjectRef<ElementButton> _elementButton;
    Platform::Subscription _addListener;
    Platform::Tween _markTween;
};
