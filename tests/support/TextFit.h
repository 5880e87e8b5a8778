#pragma once
// Finds the texts of a drawn subtree that a player cannot read whole: lines dropped for want of
// height, glyphs outside the text's own box or cut by a clipping parent, and text under another
// text or under a button it does not belong to. A name label that scrolls because it is wider than
// its frame may run past the frame sideways; its height must still fit.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Core/UI/ElementButton/ElementText.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Mask.h"
#include "Platform/UI/Text.h"

namespace TestSupport {

inline std::string ObjectPath(const Platform::SceneObject& object) {
    std::string path = object.name();
    for (const auto* parent = object.Parent(); parent; parent = parent->Parent())
        path = parent->name() + "/" + path;
    return path;
}

namespace TextFitDetail {

// Tolerance in screen pixels for rounding of glyph metrics.
constexpr float Slack = 1.5f;

inline Platform::Rect ToWorld(const Platform::RectTransform& transform, const Platform::Rect& local) {
    const auto m = transform.LocalToWorld();
    const Platform::Vector2 a = m.Apply(local.min()), b = m.Apply(local.max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

inline bool Inside(const Platform::Rect& inner, const Platform::Rect& outer, bool sideways = true) {
    const bool across =
        !sideways || (inner.xMin() >= outer.xMin() - Slack && inner.xMax() <= outer.xMax() + Slack);
    return across && inner.yMin() >= outer.yMin() - Slack && inner.yMax() <= outer.yMax() + Slack;
}

inline float Area(const Platform::Rect& r) {
    return r.width * r.height;
}

inline bool IsAncestor(const Platform::SceneObject& ancestor, const Platform::SceneObject& object) {
    for (const auto* p = &object; p; p = p->Parent())
        if (p == &ancestor) return true;
    return false;
}

// The screen rectangle of every enabled mask on the object and its parents, intersected.
inline std::optional<Platform::Rect> ClipOf(const Platform::SceneObject& object) {
    std::optional<Platform::Rect> clip;
    for (const auto* p = &object; p; p = p->Parent())
        if (const auto* mask = p->GetComponent<Platform::Mask>(); mask && mask->enabled()) {
            const Platform::Rect r = p->Transform().WorldRect();
            clip = clip ? Platform::Rect::Intersect(*clip, r) : r;
        }
    return clip;
}

// The name label whose moving text this is, when it scrolls.
inline bool Scrolls(const Platform::Text& text) {
    for (const auto* p = &text.Object(); p; p = p->Parent())
        if (const auto* label = p->GetComponent<ElementText>(); label && label->textComponent.Get() == &text)
            return label->IsScrolling();
    return false;
}

struct Drawn {
    const Platform::Text* text;
    Platform::Rect bounds; // on screen, cut by the clipping parents
};

} // namespace TextFitDetail

// One line per fault: the text's path, what it shows and what is wrong.
inline std::vector<std::string> TextFitFaults(const Platform::SceneObject& root) {
    using namespace TextFitDetail;
    std::vector<std::string> faults;
    std::vector<Drawn> drawn;
    for (const auto* text : root.GetComponentsInChildren<Platform::Text>()) {
        if (!text->enabled() || text->PlainText().empty() || text->color.a <= 0) continue;
        const std::string where = ObjectPath(text->Object()) + " \"" + text->PlainText() + "\": ";
        if (text->HiddenLineCount() > 0)
            faults.push_back(where + std::to_string(text->HiddenLineCount()) + " line(s) cut at the bottom");
        const Platform::Rect local = text->DrawnBounds();
        if (local.width <= 0 || local.height <= 0) continue;
        const Platform::Rect bounds = ToWorld(text->Transform(), local);
        const bool scrolls = Scrolls(*text);
        const Platform::Rect box = text->Transform().WorldRect();
        if (!Inside(bounds, box, !scrolls)) faults.push_back(where + "drawn outside its box");
        // A box partly scrolled out of a list's view is cut by the scrolling, not by its layout.
        const auto clip = ClipOf(text->Object());
        if (clip && Inside(box, *clip, !scrolls) && !Inside(bounds, *clip, !scrolls))
            faults.push_back(where + "cut by a clipping parent");
        const Platform::Rect shown = clip ? Platform::Rect::Intersect(bounds, *clip) : bounds;
        if (Area(shown) > 0) drawn.push_back({text, shown});
    }
    for (std::size_t i = 0; i < drawn.size(); ++i)
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
            if (Area(Platform::Rect::Intersect(drawn[i].bounds, drawn[j].bounds)) > Slack * Slack)
                faults.push_back(ObjectPath(drawn[i].text->Object()) + " \"" + drawn[i].text->PlainText() +
                                 "\" overlaps " + ObjectPath(drawn[j].text->Object()) + " \"" +
                                 drawn[j].text->PlainText() + "\"");
    const Platform::Rect whole = root.Transform().WorldRect();
    for (const auto* button : root.GetComponentsInChildren<Platform::Button>()) {
        Platform::Rect face = button->Transform().WorldRect();
        if (Area(face) >= 0.5f * Area(whole)) continue; // a backdrop that takes taps around a panel
        if (const auto clip = ClipOf(button->Object())) face = Platform::Rect::Intersect(face, *clip);
        for (const auto& d : drawn)
            if (!IsAncestor(button->Object(), d.text->Object()) &&
                Area(Platform::Rect::Intersect(d.bounds, face)) > Slack * Slack)
                faults.push_back(ObjectPath(d.text->Object()) + " \"" + d.text->PlainText() +
                                 "\" runs under " + ObjectPath(button->Object()));
    }
    return faults;
}

} // namespace TestSupport
