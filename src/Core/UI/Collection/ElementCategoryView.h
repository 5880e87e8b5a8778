#pragma once
// One category of an element on its details card: the category's icon beside its name.
#include <memory>
#include <string>

#include "Platform/Di/Template.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/Sprite.h"

namespace Platform {
class Image;
class Text;
} // namespace Platform

class ElementCategoryView : public Platform::Component {
public:
    // Set by the template.
    Platform::ObjectRef<Platform::Image> icon;
    Platform::ObjectRef<Platform::Text> title;

    // The name as stored (shown as plain text) and the icon; none keeps the template's picture.
    void SetCategory(const std::string& name, std::shared_ptr<Platform::Sprite> sprite);

    static Platform::Template MakeTemplate();

    // Makes views from the template under a parent.
    class Factory {
    public:
        Factory(Platform::DiContainer& container, Platform::Template viewTemplate);
        ElementCategoryView* Create(Platform::RectTransform* parent);

    private:
        Platform::DiContainer& _container;
        Platform::Template _template;
    };
};
