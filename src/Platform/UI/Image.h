#pragma once
// A rectangle filled with a sprite, or with its colour when it has none.
//
// A filled image shows only fillAmount (0..1) of itself: horizontally or vertically from the side
// fillOrigin names, or as a pie swept around its centre (radial 360), starting at the side
// fillOrigin names and turning clockwise or counter-clockwise. The sweep runs uniformly around a
// square stretched to the rectangle, so a quarter of the amount always reaches the next side.
//
// A sliced image keeps its sprite's corners at their size: sliceBorder texture pixels on every side
// are drawn sliceBorder * sliceScale units wide (less when the rectangle is too small for both), the
// edges stretch along one axis and the middle along both. Rounded panels of any size share one sprite.
#include <memory>

#include "Platform/UI/Graphic.h"
#include "Platform/UI/ILayoutElement.h"
#include "Platform/UI/Sprite.h"

namespace Platform {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right, Top, Left.
    enum FillOrigin { OriginLeft = 0, OriginRight = 1, OriginBottom = 0, OriginTop = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1; // clamped to 0..1 when drawn
    // Shrinks the drawn rectangle to the sprite's aspect ratio, placed by the pivot.
    bool preserveAspect = false;
    float sliceBorder = 0; // texture pixels
    float sliceScale = 1;  // units per texture pixel of the border

    // The sprite's pixel size, or 0 without a sprite.
    float PreferredWidth() const;
    float PreferredHeight() const;
    // Sizes the rect transform to the sprite's pixel size.
    void SetNativeSize();

    // For layout groups: the sprite's size is preferred, nothing is required, nothing flexible.
    float minWidth() const override { return 0; }
    float preferredWidth() const override { return PreferredWidth(); }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override { return PreferredHeight(); }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

protected:
    void DrawGraphic(IRenderer& renderer, Color finalColor) override;

private:
    Rect DrawingRect() const;
    void DrawRect(IRenderer& renderer, const Rect& local, const Rect& uv, Color color) const;
    void DrawSliced(IRenderer& renderer, const Rect& local, const Rect& uv, Color color) const;
    void DrawRadial(IRenderer& renderer, const Rect& local, Color color, float amount) const;
};

} // namespace Platform
