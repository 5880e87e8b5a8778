/*
 * Assembles pieces of user interface in code. The placing methods create a child and set its
 * anchors, the drawing methods add an Image or Text to an existing object, and the Make methods
 * combine both into controls. The class keeps no state: the results live in the scene tree and the
 * returned references point into it. Children added later are drawn over earlier siblings, so the
 * order of calls decides what covers what. The y axis points up, so distances down from a top edge
 * become negative.
 */
#include "Core/UI/TemplateKit.h"

#include "Core/UI/UiSprites.h"

#include <stdexcept>

#include "Core/UI/CommonUI/SwitchLook.h"
#include "Core/UI/Theme.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/HorizontalScrollSnap.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Mask.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Toggle.h"
#include "Platform/UI/VerticalLayoutGroup.h"

using namespace Platform;

SceneObject& TemplateKit::Root(RectTransform* parent, std::string name) {
    // The check must come before the next line, which moves `name` away.
    if (!parent) throw std::invalid_argument("The template of " + name + " needs a parent");
    return parent->Object().CreateChild(std::move(name));
}

SceneObject& TemplateKit::Stretched(SceneObject& parent, std::string name, float inset) {
    auto& child = parent.CreateChild(std::move(name));
    child.Transform().StretchToParent();
    // The upper-right offset is negated because it also counts right and up. A negative inset
    // makes the child larger than its parent: -28 reaches 28 units past each side.
    child.Transform().SetOffsets({inset, inset}, {-inset, -inset});
    return child;
}

SceneObject& TemplateKit::Anchored(SceneObject& parent, std::string name, Vector2 anchor, Vector2 position,
                                   Vector2 size) {
    auto& child = parent.CreateChild(std::move(name));
    auto& t = child.Transform();
    // Using one point for anchors and pivot lines up the same spot of child and parent: {0.5, 1}
    // hangs the child from the middle of the top edge. Callers that need a stretching child
    // overwrite the anchors afterwards.
    t.anchorMin = t.anchorMax = t.pivot = anchor;
    t.anchoredPosition = position;
    t.sizeDelta = size;
    return child;
}

SceneObject& TemplateKit::Place(SceneObject& parent, std::string name, float x, float top, float width,
                                float height) {
    auto& object = parent.CreateChild(std::move(name));
    auto& t = object.Transform();
    t.anchorMin = t.anchorMax = {0, 1};
    t.pivot = {0, 1};
    t.anchoredPosition = {x, -top};
    t.sizeDelta = {width, height};
    return object;
}

SceneObject& TemplateKit::Row(SceneObject& parent, std::string name, float top, float height, float left,
                              float right) {
    auto& child = parent.CreateChild(std::move(name));
    auto& t = child.Transform();
    t.anchorMin = {0, 1};
    t.anchorMax = {1, 1};
    t.pivot = {0.5f, 1};
    // Both corners are measured from the parent's top edge, so the anchors must be set first. With
    // top 10, height 40 and margins of 8 they are {8, -50} and {-8, -10}.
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
    // Without the sprite the plain fill is already complete, and the slicing settings would have
    // nothing to act on.
    if (!sprites.face) return image;
    image.sprite = sprites.face;
    image.type = Image::Type::Sliced;
    image.sliceBorder = UiSprites::FaceBorder;
    // The scale is proportional to the radius: a corner of 36 gets one and a half times the scale
    // of a corner of 24.
    image.sliceScale = radius / (UiSprites::FaceBorder - 4);
    return image;
}

Image& TemplateKit::Card(SceneObject& object, Color color, float radius) {
    const UiSprites& sprites = UiSprites::Of(object);
    if (sprites.shadow) {
        auto& shadow = Stretched(object, "Shadow", -28);
        // Set after Stretched, which centres the child: this lowers the whole shadow by 10 units
        // without changing its size.
        shadow.Transform().anchoredPosition = {0, -10};
        auto& image = Fill(shadow, Color::White());
        image.sprite = sprites.shadow;
        image.type = Image::Type::Sliced;
        image.sliceBorder = UiSprites::ShadowBorder;
        image.sliceScale = 1;
    }
    // The face is a child too, so `object` itself carries no Image; the caller gets the face's
    // Image, to recolour for example.
    return Rounded(Stretched(object, "Face"), color, radius);
}

Text& TemplateKit::Label(SceneObject& object, std::string text, int fontSize, Color color,
                         TextAnchor alignment) {
    auto& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    // Labels let presses through, so a caption does not take the tap meant for the control beneath
    // it.
    label.raycastTarget = false;
    return label;
}

Toggle& TemplateKit::MakeToggle(SceneObject& object, const std::string& caption, int fontSize) {
    // The switch draws its words at MakeSwitch's own default size.
    if (caption.empty()) return MakeSwitch(object);
    Fill(object, Theme::PanelBorder, true);
    // The inset of 4 leaves a frame of the border colour showing around the face.
    auto& face = Stretched(object, "Face", 4);
    Fill(face, Theme::Panel);
    // Covers the face with the same inset while the toggle is on; the caption is added after it so
    // that it stays readable in both states.
    auto& check = Fill(Stretched(object, "Check", 4), Theme::ButtonFace);
    if (!caption.empty()) Label(Stretched(object, "Text"), caption, fontSize, Theme::Text);
    auto& toggle = object.AddComponent<Toggle>();
    toggle.graphic = &check;
    return toggle;
}

Toggle& TemplateKit::MakeSwitch(SceneObject& object, int fontSize) {
    constexpr float Height = 72, Knob = 56;
    Fill(object, Theme::Clear, true); // the whole control takes the taps
    // The zero width works together with the anchors below: once they span the parent, sizeDelta.x
    // is the difference from the parent's width, so the track is as wide as the control and 72
    // high.
    auto& track = Anchored(object, "Track", {0.5f, 0.5f}, {0, 0}, {0, Height});
    track.Transform().anchorMin = {0, 0.5f};
    track.Transform().anchorMax = {1, 0.5f};
    Rounded(track, Theme::PanelBorder, Height / 2);
    // Each face: the knob at one end, the state's word in the rest.
    const auto face = [&](const char* name, Color fill, Color knob, Color word, bool knobRight,
                          const char* caption) -> SceneObject& {
        auto& root = Stretched(track, name, 3);
        Rounded(root, fill, Height / 2 - 3);
        // A face is 72 - 6 = 66 high, so a knob of 56 gets a gap of 5 above, below and at its end.
        const float inset = (Height - 6 - Knob) / 2;
        auto& handle = Anchored(root, "Knob", {knobRight ? 1.f : 0.f, 0.5f}, {knobRight ? -inset : inset, 0},
                                {Knob, Knob});
        Rounded(handle, knob, Knob / 2);
        auto& label = Stretched(root, "Text");
        // Keeps the word clear of the knob: 56 + 2 * 5 = 66 units are reserved on the knob's side
        // and 8 on the other.
        label.Transform().SetOffsets({knobRight ? 8 : Knob + 2 * inset, 0},
                                     {knobRight ? -(Knob + 2 * inset) : -8, 0});
        Label(label, caption, fontSize, word).fontStyle = FontStyle::Bold;
        return root;
    };
    auto& off = face("Off", Theme::Field, Theme::TextDim, Theme::TextDim, false, "OFF");
    auto& on = face("On", Theme::ButtonFace, Theme::Text, Theme::Text, true, "ON");
    auto& toggle = object.AddComponent<Toggle>();
    // This is only the On face's own Image, the one Rounded added, without its knob and word;
    // SwitchLook is therefore given both whole faces as well.
    toggle.graphic = on.GetComponent<Image>();
    auto& look = object.AddComponent<SwitchLook>();
    look.toggle = &toggle;
    look.onFace = &on;
    look.offFace = &off;
    return toggle;
}

Slider& TemplateKit::MakeSlider(SceneObject& object) {
    auto& track = Anchored(object, "Track", {0.5f, 0.5f}, {0, 0}, {0, 16});
    track.Transform().anchorMin = {0, 0.5f};
    track.Transform().anchorMax = {1, 0.5f};
    // Ends the track 28 units, half a handle, inside each edge, so a handle centred on either end
    // stays within the control. The vertical offsets of -8 and 8 keep it 16 high.
    track.Transform().SetOffsets({Theme::SliderHandle / 2, -8}, {-Theme::SliderHandle / 2, 8});
    Fill(track, Theme::PanelBorder);
    auto& fill = track.CreateChild("Fill");
    fill.Transform().StretchToParent();
    Fill(fill, Theme::Accent);
    auto& handle = Anchored(track, "Handle", {0, 0.5f}, {0, 0}, {Theme::SliderHandle, Theme::SliderHandle});
    // Anchored put the pivot on the handle's left edge; centring it makes the handle's middle mark
    // the position.
    handle.Transform().pivot = {0.5f, 0.5f};
    Fill(handle, Theme::Text);
    // The whole row takes the presses, not only the thin track.
    Fill(object, Theme::Clear, true);
    auto& slider = object.AddComponent<Slider>();
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    return slider;
}

TemplateKit::VerticalList TemplateKit::MakeVerticalList(SceneObject& viewport, float spacing) {
    viewport.AddComponent<Mask>();
    auto& content = viewport.CreateChild("Content");
    auto& c = content.Transform();
    c.anchorMin = {0, 1};
    c.anchorMax = {1, 1};
    // With the pivot at the top, a content that becomes taller extends downwards and its first row
    // stays in place.
    c.pivot = {0, 1};
    c.sizeDelta = {0, 0};
    auto& group = content.AddComponent<VerticalLayoutGroup>();
    group.spacing = spacing;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    auto& scrollRect = viewport.AddComponent<ScrollRect>();
    scrollRect.SetContent(&c);
    scrollRect.horizontal = false;
    return {c, group, scrollRect};
}

TemplateKit::Pages TemplateKit::MakePages(SceneObject& pages) {
    // Draws nothing but takes drags, so a swipe that starts between pages still scrolls.
    Fill(pages, Color::Clear(), true);
    auto& viewport = Stretched(pages, "Viewport");
    viewport.AddComponent<Mask>();
    auto& content = viewport.CreateChild("Content");
    auto& scrollRect = pages.AddComponent<ScrollRect>();
    scrollRect.SetContent(&content.Transform());
    // The scroll rect sits on `pages` while the clipping is done by the child, so the viewport has
    // to be named explicitly.
    scrollRect.SetViewport(&viewport.Transform());
    scrollRect.vertical = false;
    return {content, pages.AddComponent<HorizontalScrollSnap>()};
}

// Holds the part of MakeInputField that does not depend on the field type, so the template in the
// header only adds the component and links these two labels.
TemplateKit::InputFieldParts TemplateKit::MakeInputFieldParts(SceneObject& object,
                                                              const std::string& placeholder, int fontSize) {
    Fill(object, Theme::PanelBorder, true);
    Fill(Stretched(object, "Face", 4), Theme::Field);
    // Text and placeholder share inset, size and alignment, so typed text begins exactly where the
    // placeholder stood.
    auto& text = Label(Stretched(object, "Text", 20), {}, fontSize, Theme::Text, TextAnchor::MiddleLeft);
    auto& hint = Label(Stretched(object, "Placeholder", 20), placeholder, fontSize, Theme::TextDim,
                       TextAnchor::MiddleLeft);
    return {text, hint};
}
