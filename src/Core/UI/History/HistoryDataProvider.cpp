/*
 * Answers the list's requests from the history service, passing on the filter it is given, so the
 * count and the index range both refer to filtered rows. Without a service the list is empty.
 */
#include "Core/UI/History/HistoryDataProvider.h"

#include "Service/History/IHistoryService.h"

void HistoryDataProvider::Construct(std::shared_ptr<IHistoryService> historyService,
                                    std::shared_ptr<HistoryItemView::Factory> historyItemViewFactory) {
    _historyService = std::move(historyService);
    _historyItemViewFactory = std::move(historyItemViewFactory);
}

// The row is made under this provider's own transform. Construct must have supplied the factory
// before the first row is needed.
ItemView<HistoryRow>* HistoryDataProvider::OnCreate() {
    return _historyItemViewFactory->Create(&Transform());
}

int HistoryDataProvider::GetElementsCount(const Predicate& predicate) {
    return _historyService ? _historyService->GetElementsCount(predicate) : 0;
}

std::vector<PooledData<HistoryRow>>
HistoryDataProvider::GetPooledData(int startElementIndex, int endElementIndex, const Predicate& predicate) {
    if (!_historyService) return {};
    return WrapElements(_historyService->GetElements(startElementIndex, endElementIndex, predicate),
                        startElementIndex);
}
