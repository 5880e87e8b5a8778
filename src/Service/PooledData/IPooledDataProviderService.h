#pragma once
// A service that a pooled list reads: how many entities pass a filter, and the entities from one
// position to another (both included) of the filtered sequence. An empty predicate means no filter;
// near the end of the sequence the answer is shorter than asked.
#include <functional>
#include <vector>

template <class TDataEntity> class IPooledDataProviderService {
public:
    using Predicate = std::function<bool(const TDataEntity&)>;

    virtual ~IPooledDataProviderService() = default;
    virtual std::vector<TDataEntity> GetElements(int startElementIndex, int endElementIndex,
                                                 const Predicate& predicate) = 0;
    virtual int GetElementsCount(const Predicate& predicate) = 0;
};
