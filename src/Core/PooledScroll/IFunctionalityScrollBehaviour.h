#pragma once
// What the optional snapping, navigation and mover components read of a scroll: positions along
// its axis measured from the start of the content, and the indices at them.

class IFunctionalityScrollBehaviour {
public:
    virtual ~IFunctionalityScrollBehaviour() = default;
    virtual int ObjectsCount() const = 0;
    virtual float AxisPosition() const = 0;
    virtual float GetScrollEndPosition() const = 0;
    virtual int GetIndexAtPosition(float position) const = 0;
    // The scroll position that centres the item at index in the viewport.
    virtual float GetPositionByIndex(int index) const = 0;
};
