#pragma once
// Base of everything the UI draws (images, texts): a colour, whether the pointer can hit it, and the
// drawing of its shape with the colour's alpha multiplied by the canvas groups above it.
#include "Platform/Math/Vector2.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/PointerEvents.h"

namespace Platform {

class Graphic : public Component, public IRaycastTarget {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    bool IsRaycastTarget() const override { return raycastTarget && IsActiveAndEnabled(); }
    bool HitTest(Vector2 screenPoint) const override { return Transform().ContainsWorldPoint(screenPoint); }

    // A multiplier of color owned by the widget that shows this graphic (a pressed button's tint), kept
    // apart so that the widget's look and code or tweens that set color don't overwrite each other.
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }

    static Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

protected:
    void OnDraw(DrawContext& context) override;
    // Draws the shape; finalColor already holds the tint and the groups' alpha.
    virtual void DrawGraphic(IRenderer& renderer, Color finalColor) = 0;
    // A rectangle of local space in world space.
    Quad WorldQuad(const Rect& local) const;

private:
    Color _tint = Color::White();
};

} // namespace Platform
