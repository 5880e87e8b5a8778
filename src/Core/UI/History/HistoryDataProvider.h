#pragma once
// Feeds the history popup's list from the history service, newest row first, under the popup's
// filter; its row views come from their factory.
#include <memory>
#include <vector>

#include "Core/PooledData/DataProvider.h"
#include "Core/UI/History/HistoryItemView.h"
#include "Service/History/HistoryRow.h"

class IHistoryService;

class HistoryDataProvider : public DataProvider<HistoryRow> {
public:
    void Construct(std::shared_ptr<IHistoryService> historyService,
                   std::shared_ptr<HistoryItemView::Factory> historyItemViewFactory);

    ItemView<HistoryRow>* OnCreate() override;

protected:
    int GetElementsCount(const Predicate& predicate) override;
    std::vector<PooledData<HistoryRow>> GetPooledData(int startElementIndex, int endElementIndex,
                                                      const Predicate& predicate) override;

private:
    std::shared_ptr<IHistoryService> _historyService;
    std::shared_ptr<HistoryItemView::Factory> _historyItemViewFactory;
};
