#pragma once
// The second variant of the data provider: the window, binding and pool hooks of DataProvider, a
// larger default buffer, and no content calculation, so it only suits scrolls that lay out their
// content by themselves (a grid scroll needs DataProvider).
#include "Core/PooledData/DataProvider.h"

template <class TItem> class GridDataProvider : public DataProvider<TItem> {
public:
    GridDataProvider() { this->bufferElementsCount = 15; }

protected:
    void CalculateContent(ScrollBehaviour&, int) override {}
};
