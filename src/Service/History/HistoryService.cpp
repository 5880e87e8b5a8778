#include "Service/History/HistoryService.h"

#include "Platform/Json/Json.h"
#include "Platform/Log/Log.h"
#include "Platform/Storage/PlayerPrefs.h"

using namespace Platform;

HistoryService::HistoryService(std::shared_ptr<PlayerPrefs> playerPrefs)
    : _playerPrefs(std::move(playerPrefs)) {}

Task<> HistoryService::Init() {
    if (_isInitialized) return CompletedTask();
    _isInitialized = true;
    if (!_playerPrefs->HasKey(HistoryRowsKey)) {
        _historyRows = GetDefault();
        return CompletedTask();
    }
    auto read = Json::Read<std::vector<HistoryRow>>(_playerPrefs->GetString(HistoryRowsKey));
    if (!read) {
        Log::Error("The stored combination history could not be read, it starts empty: {}", read.Error());
        _historyRows = GetDefault();
        return CompletedTask();
    }
    _historyRows = std::move(read).Get();
    if (_historyRows.size() > MaxHistoryRows)
        _historyRows.erase(_historyRows.begin(), _historyRows.end() - MaxHistoryRows);
    Save();
    return CompletedTask();
}

void HistoryService::Clear() {
    _historyRows = GetDefault();
    Save();
}

void HistoryService::AddHistoryRow(const std::vector<std::shared_ptr<Element>>& elements,
                                   const std::string& text, PreparationStatus status) {
    HistoryRow row;
    row.Status = status;
    for (const auto& element : elements)
        row.Elements.push_back(element ? element->Name : std::string());
    row.Result = text;
    row.Text = text;
    _historyRows.push_back(std::move(row));
    if (_historyRows.size() > MaxHistoryRows) _historyRows.erase(_historyRows.begin());
    Save();
}

std::vector<HistoryRow> HistoryService::GetElements(int startElementIndex, int endElementIndex,
                                                    const Predicate& predicate) {
    std::vector<HistoryRow> rows;
    if (endElementIndex < startElementIndex || endElementIndex < 0) return rows;
    int position = 0;
    for (auto row = _historyRows.rbegin(); row != _historyRows.rend(); ++row) {
        if (predicate && !predicate(*row)) continue;
        if (position > endElementIndex) break;
        if (position >= startElementIndex) rows.push_back(*row);
        ++position;
    }
    return rows;
}

int HistoryService::GetElementsCount(const Predicate& predicate) {
    if (!predicate) return static_cast<int>(_historyRows.size());
    int count = 0;
    for (const auto& row : _historyRows)
        if (predicate(row)) ++count;
    return count;
}

void HistoryService::Save() {
    _playerPrefs->SetString(HistoryRowsKey, Json::Write(_historyRows));
}
