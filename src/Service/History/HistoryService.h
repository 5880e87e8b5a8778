#pragma once
// Keeps the last 100 answered combinations in the preferences store under "HistoryRowsCacheKey"
// (a JSON array, oldest first) and serves them newest first. Every change rewrites the whole list.
// A stored value that is not a list of rows is logged and the history starts empty; it is
// overwritten by the next row.
#include <memory>
#include <string>
#include <vector>

#include "Service/History/IHistoryService.h"

namespace Platform {
class PlayerPrefs;
}

class HistoryService : public IHistoryService {
public:
    static constexpr int MaxHistoryRows = 100;
    static constexpr const char* HistoryRowsKey = "HistoryRowsCacheKey";

    explicit HistoryService(std::shared_ptr<Platform::PlayerPrefs> playerPrefs);

    Platform::Task<> Init() override;
    void Clear() override;
    void AddHistoryRow(const std::vector<std::shared_ptr<Element>>& elements, const std::string& text,
                       PreparationStatus status) override;

    std::vector<HistoryRow> GetElements(int startElementIndex, int endElementIndex,
                                        const Predicate& predicate) override;
    int GetElementsCount(const Predicate& predicate) override;

    // The rows of an empty history: none.
    virtual std::vector<HistoryRow> GetDefault() { return {}; }
    void Save();

private:
    std::shared_ptr<Platform::PlayerPrefs> _playerPrefs;
    std::vector<HistoryRow> _historyRows; // oldest first
    const std::string _updateDateKey = "HistoryRowsCacheKeyUpdateDate";
    bool _isInitialized = false;
};
