#pragma once
// A list of items kept as JSON in the preferences store, with a last-update time.
#include <vector>

#include "Platform/Tasks/Task.h"
#include "Platform/Time/DateTime.h"

template <class T> class ICacheCollectionService {
public:
    virtual ~ICacheCollectionService() = default;
    virtual Platform::Task<> Init() = 0;
    virtual void Clear() = 0;
    virtual void Add(T item) = 0;
    virtual const std::vector<T>& GetAllData() const = 0;
    virtual std::vector<T> GetPieceOfData(int startElementIndex, int endElementIndex) const = 0;
    virtual std::vector<T> GetPieceOfDataFromEnd(int startElementIndex, int endElementIndex) const = 0;
    virtual Platform::DateTime LastUpdateDate() const = 0;
    virtual void SetLastUpdateDate(Platform::DateTime value) = 0;
};
