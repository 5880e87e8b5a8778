/*
 * Combines colour, tint and group alpha before handing the drawing to the derived class.
 */
#include "Platform/UI/Graphic.h"

#include "Platform/Scene/RectTransform.h"

namespace Platform {

void Graphic::OnDraw(DrawContext& context) {
    Color final = Multiply(color, _tint);
    final.a *= context.alpha;
    // Any one of the three alphas at zero skips the draw.
    if (final.a <= 0) return;
    DrawGraphic(context.renderer, final);
}

Quad Graphic::WorldQuad(const Rect& local) const {
    const Affine2D m = Transform().LocalToWorld();
    // The corners run around the rectangle's outline.
    return {{m.Apply({local.xMin(), local.yMin()}), m.Apply({local.xMin(), local.yMax()}),
             m.Apply({local.xMax(), local.yMax()}), m.Apply({local.xMax(), local.yMin()})}};
}

} // namespace Platform
