#pragma once
// A service that a pooled list reads: how many entities pass a filter, and the entities from one
// position to another (both included) of the filtered sequence. An empty predicate means no filter;
// near the end of the sequence the answer is shorter than asked.
#include <algorithm>
#include <functional>
#include <vector>

template <class TDataEntity> class IPooledDataProviderService {
public:
    using Predicate = std::function<bool(const TDataEntity&)>;

    virtual ~IPooledDataProviderService() = default;
    virtual std::vector<TDataEntity> GetElements(int startElementIndex, int endElementIndex,
                                                 const Predicate& predicate) = 0;
    virtual int GetElementsCount(const Predicate& predicate) = 0;
    // The positions, in order, of the entities that pass the predicate (all of them for an empty one);
    // read here window by window, where a service holding its entities can look at them in place.
    virtual std::vector<int> GetPositions(const Predicate& predicate) {
        constexpr int Window = 1024;
        std::vector<int> positions;
        const int total = GetElementsCount({});
        for (int start = 0; start < total; start += Window) {
            int at = start;
            for (const auto& entity : GetElements(start, std::min(start + Window, total) - 1, {})) {
                if (!predicate || predicate(entity)) positions.push_back(at);
                ++at;
            }
        }
        return positions;
    }
};
