#pragma once
// What a component tells the layout about the size its object wants (layout elements, layout groups,
// texts). The layout asks for widths first, sets them, then asks for heights, so a height may depend on
// the width just given (wrapped text).
//
// A negative size means "no opinion": another element on the object, or the default (0), decides.
// Among the enabled elements of an object that give a value, those of the highest layoutPriority
// decide, and the largest of their values wins.
namespace Platform {

struct ILayoutElement {
    virtual ~ILayoutElement() = default;

    // Called bottom up (children before parents) before the sizes along that axis are read.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}

    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;
};

} // namespace Platform
