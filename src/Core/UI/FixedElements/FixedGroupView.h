#pragma once
// The group tile in a pinned slot: the group's name, its element count and up to four small
// pictures of its first elements. A tap opens the group popup; the slot wires the long press.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/UI/FixedElements/FixedGroup.h"
#include "Platform/Di/Template.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Task.h"

namespace Platform {
class Button;
class Image;
class LongPressDetector;
class SceneObject;
class Text;
} // namespace Platform

class IElementIconService;
class IElementService;

// One preview picture of a group tile.
class FixedGroupPreview : public Platform::Component {
public:
    Platform::ObjectRef<Platform::Image> icon;
};

class FixedGroupView : public Platform::Component {
public:
    static constexpr int PreviewCount = 4;

    // Set by the template.
    Platform::ObjectRef<Platform::Text> groupName;
    Platform::ObjectRef<Platform::Text> groupCount;
    Platform::ObjectRef<Platform::Button> clickButton;
    std::vector<Platform::ObjectRef<FixedGroupPreview>> groupPreview;
    Platform::ObjectRef<Platform::SceneObject> selectedParent;
    Platform::ObjectRef<Platform::LongPressDetector> longPressDetector;

    // openGroup shows the main screen's group popup for this tile's group.
    void Construct(std::shared_ptr<IElementService> elementService,
                   std::shared_ptr<IElementIconService> elementIconService,
                   std::function<void(const FixedGroup&, bool focusOnRename)> openGroup);

    const FixedGroup& Group() const { return _fixedGroup; }
    void SetGroup(FixedGroup fixedGroup);
    // Appends the name unless the group holds it; false when it did.
    bool AddElement(const std::string& elementName);
    // Placeholders at once, then each picture as it arrives; a later pass supersedes this one.
    void UpdatePreview();
    void OpenGroup(bool focusOnRename);

    static Platform::Template MakeTemplate();

    // Makes group tiles from the template under a parent.
    class Factory {
    public:
        Factory(Platform::DiContainer& container, Platform::Template tmpl)
            : _container(container), _template(std::move(tmpl)) {}
        FixedGroupView* Create(Platform::RectTransform* parent);

    private:
        Platform::DiContainer& _container;
        Platform::Template _template;
    };

private:
    Platform::Task<> LoadPreviews(std::vector<std::string> names, int pass);
    void ShowCount();

    std::shared_ptr<IElementService> _elementService;
    std::shared_ptr<IElementIconService> _elementIconService;
    std::function<void(const FixedGroup&, bool)> _openGroup;
    Platform::Subscription _click;
    FixedGroup _fixedGroup;
    int _previewPass = 0;
};
