#include "Core/UI/TemplateKit.h"

#include "Core/UI/UiSprites.h"

#include <stdexcept>

#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"

using namespace Platform;

SceneObject& TemplateKit::Root(RectTransform* parent, std::string name) {
    if (!parent) throw std::invalid_argument("The template of " + name + " needs a parent");
    return parent->Object().CreateChild(std::move(name));
}

SceneObject& TemplateKit::Stretched(SceneObject& parent, std::string name, float inset) {
    auto& child = parent.CreateChild(std::move(name));
    child.Transform().StretchToParent();
    child.Transform().SetOffsets({inset, inset}, {-inset, -inset});
    return child;
}

SceneObject& TemplateKit::Anchored(SceneObject& parent, std::string name, Vector2 anchor, Vector2 position,
                                   Vector2 size) {
    auto& child = parent.CreateChild(std::move(name));
    auto& t = child.Transform();
    t.anchorMin = t.anchorMax = t.pivot = anchor;
    t.anchoredPosition = position;
    t.sizeDelta = size;
    return child;
}

SceneObject& TemplateKit::Row(SceneObject& parent, std::string name, float top, float height, float left,
                              float right) {
    auto& child = parent.CreateChild(std::move(name));
    auto& t = child.Transform();
    t.anchorMin = {0, 1};
    t.anchorMax = {1, 1};
    t.pivot = {0.5f, 1};
    t.SetOffsets({left, -top - height}, {-right, -top});
    return child;
}

Image& TemplateKit::Fill(SceneObject& object, Color color, bool raycastTarget) {
    auto& image = object.AddComponent<Image>();
    image.color = color;
    image.raycastTarget = raycastTarget;
    return image;
}

Image& TemplateKit::Rounded(SceneObject& object, Color color, float radius, bool raycastTarget) {
    auto& image = Fill(object, color, raycastTarget);
    const UiSprites& sprites = UiSprites::Of(object);
    if (!sprites.face) return image;
    image.sprite = sprites.face;
    image.type = Image::Type::Sliced;
    image.sliceBorder = UiSprites::FaceBorder;
    image.sliceScale = radius / (UiSprites::FaceBorder - 4);
    return image;
}

Image& TemplateKit::Card(SceneObject& object, Color color, float radius) {
    const UiSprites& sprites = UiSprites::Of(object);
    if (sprites.shadow) {
        auto& shadow = Stretched(object, "Shadow", -28);
        shadow.Transform().anchoredPosition = {0, -10};
        auto& image = Fill(shadow, Color::White());
        image.sprite = sprites.shadow;
        image.type = Image::Type::Sliced;
        image.sliceBorder = UiSprites::ShadowBorder;
        image.sliceScale = 1;
    }
    return Rounded(Stretched(object, "Face"), color, radius);
}

Text& TemplateKit::Label(SceneObject& object, std::string text, int fontSize, Color color,
                         TextAnchor alignment) {
    auto& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    label.raycastTarget = false;
    return label;
}
