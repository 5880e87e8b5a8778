#pragma once
// One category chip of the collection: icon, title case name, "x<owned count>" and a border that
// turns white while the chip is selected. The chip's own toggle is the first listener of its
// button, so whatever else listens sees the new selection.
#include <string>

#include "Platform/Di/Template.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Service/Backend/Dto/CommonConfigDto.h"

namespace Platform {
class Button;
class Image;
class Text;
} // namespace Platform

class CategoryItemView : public Platform::Component {
public:
    // Set by the template.
    Platform::ObjectRef<Platform::Image> icon;
    Platform::ObjectRef<Platform::Button> button;
    Platform::ObjectRef<Platform::Text> count;
    Platform::ObjectRef<Platform::Text> title;
    Platform::ObjectRef<Platform::Image> borderImage;
    Platform::Color borderColor;

    bool IsSelected = false;
    CategoryDto categoryDto;

    // Stores the record; the title shows the category's name in title case.
    void SetCategoryDto(CategoryDto dto);
    // Flips the selection and its border.
    void OnButtonClicked();
    const std::string& CategoryName() const;

    static Platform::Template MakeTemplate();

private:
    Platform::Subscription _toggle;
};
