#pragma once
// Keeps the signed-in player's last 100 answered combinations in the preferences store under
// "HistoryRowsCacheKey_" + the user id (a JSON array, oldest first) and serves them newest first.
// Every change rewrites the whole list. A stored value that is not a list of rows is logged and the
// history starts empty; it is overwritten by the next row. The device-wide list of earlier versions
// ("HistoryRowsCacheKey") goes to the first player who starts with none of their own.
#include <functional>
#include <memory>
#include <optional>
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

    // `userId` names the signed-in player; the history follows when it changes.
    HistoryService(std::shared_ptr<Platform::PlayerPrefs> playerPrefs, std::function<std::string()> userId);

    static std::string KeyFor(const std::string& userId) {
        return std::string(HistoryRowsKey) + "_" + userId;
    }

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
    // Loads the signed-in player's rows when another player's (or none) are held.
    void Follow();
    void Load(const std::string& userId);

    std::shared_ptr<Platform::PlayerPrefs> _playerPrefs;
    std::function<std::string()> _userId;
    std::vector<HistoryRow> _historyRows; // oldest first
    std::optional<std::string> _loadedFor;
};
