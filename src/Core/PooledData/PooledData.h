#pragma once
// One item of a pooled list together with its position in the whole filtered list.
#include <utility>

template <class TItem> class PooledData {
public:
    PooledData(TItem item, int index) : _item(std::move(item)), _index(index) {}

    const TItem& Item() const { return _item; }
    int Index() const { return _index; }
    void SetIndex(int index) { _index = index; }

private:
    TItem _item;
    int _index;
};
