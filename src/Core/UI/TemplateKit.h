#pragma once
// Building blocks of screen templates: placed children, filled rectangles, labels, buttons and lists.
#include <string>

#include "Core/UI/Theme.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

namespace Platform {
class HorizontalScrollSnap;
class Image;
class InputField;
class ScrollRect;
class Slider;
class Toggle;
class VerticalLayoutGroup;
} // namespace Platform

class TemplateKit {
public:
    // The root of a template's tree under `parent`; throws std::invalid_argument without a parent.
    static Platform::SceneObject& Root(Platform::RectTransform* parent, std::string name);
    // A child covering its parent, inset by `inset` on every side.
    static Platform::SceneObject& Stretched(Platform::SceneObject& parent, std::string name, float inset = 0);
    // A child of a fixed size whose pivot sits at `anchor` of the parent, moved by `position`.
    static Platform::SceneObject& Anchored(Platform::SceneObject& parent, std::string name,
                                           Platform::Vector2 anchor, Platform::Vector2 position,
                                           Platform::Vector2 size);
    // A child of a fixed size whose top-left corner sits `x` right of and `top` below the parent's.
    static Platform::SceneObject& Place(Platform::SceneObject& parent, std::string name, float x, float top,
                                        float width, float height);
    // A child as wide as its parent less the left and right margins, `height` high, its top `top` below
    // the parent's.
    static Platform::SceneObject& Row(Platform::SceneObject& parent, std::string name, float top,
                                      float height, float left = 0, float right = 0);

    static Platform::Image& Fill(Platform::SceneObject& object, Platform::Color color,
                                 bool raycastTarget = false);
    // A fill with rounded corners of `radius` units (a plain fill where nothing draws).
    static Platform::Image& Rounded(Platform::SceneObject& object, Platform::Color color, float radius,
                                    bool raycastTarget = false);
    // Makes `object` a card: a soft shadow and a rounded face as its first children, drawn under
    // whatever is added to it afterwards.
    static Platform::Image& Card(Platform::SceneObject& object, Platform::Color color, float radius);
    static Platform::Text& Label(Platform::SceneObject& object, std::string text, int fontSize,
                                 Platform::Color color,
                                 Platform::TextAnchor alignment = Platform::TextAnchor::MiddleCenter);
    // A filled rectangle that takes taps, with a centred caption child named "Text" when one is given.
    template <class ButtonT = Platform::Button>
    static ButtonT& MakeButton(Platform::SceneObject& object, Platform::Color face,
                               const std::string& caption = {}, int fontSize = 40) {
        Rounded(object, face, Theme::Radius, true);
        auto& button = object.AddComponent<ButtonT>();
        if (!caption.empty()) Label(Stretched(object, "Text"), caption, fontSize, Platform::Color::White());
        return button;
    }
    // A box that shows its caption and lights up in the accent colour while on ("Check"); without a
    // caption, a switch (MakeSwitch).
    static Platform::Toggle& MakeToggle(Platform::SceneObject& object, const std::string& caption,
                                        int fontSize = 36);
    // A switch: its "On" face (knob right, "ON") while on, its "Off" face (knob left, "OFF") while off.
    static Platform::Toggle& MakeSwitch(Platform::SceneObject& object, int fontSize = 30);
    // A horizontal track with a fill ("Fill") and a round handle ("Handle"), from 0 to 1.
    static Platform::Slider& MakeSlider(Platform::SceneObject& object);
    // A one-line text field with a placeholder ("Text", "Placeholder").
    template <class FieldT = Platform::InputField>
    static FieldT& MakeInputField(Platform::SceneObject& object, const std::string& placeholder,
                                  int fontSize = 36) {
        const InputFieldParts parts = MakeInputFieldParts(object, placeholder, fontSize);
        auto& field = object.AddComponent<FieldT>();
        field.textComponent = &parts.text;
        field.placeholder = &parts.placeholder;
        return field;
    }

    struct VerticalList {
        Platform::RectTransform& content;
        Platform::VerticalLayoutGroup& group;
        Platform::ScrollRect& scrollRect;
    };
    // Makes `viewport` a clipped list that scrolls up and down: a "Content" child pinned to its top
    // and as wide as it, whose group stacks the rows top-down `spacing` apart at their own sizes.
    static VerticalList MakeVerticalList(Platform::SceneObject& viewport, float spacing);

    struct Pages {
        Platform::SceneObject& content;
        Platform::HorizontalScrollSnap& snap;
    };
    // Makes `pages` a clipped row of pages that snaps from one to the next: a "Viewport" covering it
    // whose "Content" holds the pages, scrolled sideways by `pages` itself.
    static Pages MakePages(Platform::SceneObject& pages);

private:
    struct InputFieldParts {
        Platform::Text& text;
        Platform::Text& placeholder;
    };
    static InputFieldParts MakeInputFieldParts(Platform::SceneObject& object, const std::string& placeholder,
                                               int fontSize);
};
