#pragma once
// One page of the group popup: ten element tiles in two rows; tiles past the page's elements are
// hidden. FixedGroupPageViewPool keeps pages for reuse under a hidden holder.
#include <functional>
#include <memory>
#include <vector>

#include "Platform/Di/Template.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Service/Elements/Element.h"

class ElementButton;
class IElementButtonFactory;

class FixedGroupPageView : public Platform::Component {
public:
    static constexpr int TileCount = 10;
    static constexpr int Columns = 5;

    // Set by the template.
    std::vector<Platform::ObjectRef<ElementButton>> elementButtons;

    void SetClickAction(std::function<void(std::shared_ptr<Element>)> clickAction);
    // Tile i shows element i (none: the tile shows "???"); the other tiles are hidden.
    void SetElements(const std::vector<std::shared_ptr<Element>>& elements);
    void SetLongPressAction(std::function<void(ElementButton&)> longPressAction);
    // The tiles shown.
    int ShownCount() const;

    static Platform::Template MakeTemplate(std::shared_ptr<IElementButtonFactory> elementButtonFactory);

private:
    std::vector<Platform::Subscription> _longPresses;
};

class FixedGroupPageViewPool {
public:
    static constexpr int Prepared = 2;
    static constexpr const char* HolderName = "FixedGroupPageViews";

    // The holder goes under `parent`, hidden; two pages are made at once.
    FixedGroupPageViewPool(Platform::DiContainer& container, Platform::Template pageTemplate,
                           Platform::RectTransform& parent);

    // A page moved under the parent (its local placement kept) and shown.
    FixedGroupPageView* Spawn(Platform::RectTransform& parent);
    void Despawn(FixedGroupPageView& page);

private:
    FixedGroupPageView* Make();

    Platform::DiContainer& _container;
    Platform::Template _template;
    Platform::ObjectRef<Platform::SceneObject> _holder;
    std::vector<Platform::ObjectRef<FixedGroupPageView>> _free;
};
