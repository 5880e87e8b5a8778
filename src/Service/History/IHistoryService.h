#pragma once
// The combination history: the last answered combinations, newest first as a paged data source.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Tasks/Task.h"
#include "Service/Elements/Element.h"
#include "Service/History/HistoryRow.h"
#include "Service/PooledData/IPooledDataProviderService.h"

class IHistoryService : public IPooledDataProviderService<HistoryRow> {
public:
    // Reads the stored rows once; completes at once.
    virtual Platform::Task<> Init() = 0;
    // Empties the history and writes it.
    virtual void Clear() = 0;
    // Appends a row with the elements' names and `text` as its result, drops the oldest beyond the
    // limit and writes the whole history.
    virtual void AddHistoryRow(const std::vector<std::shared_ptr<Element>>& elements, const std::string& text,
                               PreparationStatus status) = 0;
};
