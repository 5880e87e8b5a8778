/*
 * Holds one player's rows in memory, oldest first, and mirrors them to the preferences. The public
 * operations other than Save first call Follow, which reloads when the user id differs from the
 * one the rows were loaded for. Changes then alter the list and write it whole through Save. Reads
 * walk the list backwards to give the newest first.
 */
#include "Service/History/HistoryService.h"

#include "Platform/Json/Json.h"
#include "Platform/Log/Log.h"
#include "Platform/Storage/PlayerPrefs.h"

using namespace Platform;

HistoryService::HistoryService(std::shared_ptr<PlayerPrefs> playerPrefs, std::function<std::string()> userId)
    : _playerPrefs(std::move(playerPrefs)), _userId(std::move(userId)) {}

Task<> HistoryService::Init() {
    Follow();
    return CompletedTask();
}

void HistoryService::Follow() {
    const std::string userId = _userId ? _userId() : std::string();
    // Before the first load _loadedFor has no value, which differs from every string, so even an
    // empty user id triggers a load.
    if (_loadedFor != userId) Load(userId);
}

void HistoryService::Load(const std::string& userId) {
    // Set before anything else because Save, called at the end, derives its key from it.
    _loadedFor = userId;
    const std::string key = KeyFor(userId);
    // The device-wide rows move only to a signed-in player without a key of their own. For id "42"
    // they are copied to "HistoryRowsCacheKey_42" and the shared key is then deleted, so the next
    // player does not get them too.
    if (!userId.empty() && !_playerPrefs->HasKey(key) && _playerPrefs->HasKey(HistoryRowsKey)) {
        Log::Info("The device's combination history becomes player {}'s", userId);
        _playerPrefs->SetString(key, _playerPrefs->GetString(HistoryRowsKey));
        _playerPrefs->DeleteKey(HistoryRowsKey);
    }
    _historyRows = GetDefault();
    if (!_playerPrefs->HasKey(key)) return;
    auto read = Json::Read<std::vector<HistoryRow>>(_playerPrefs->GetString(key));
    if (!read) {
        Log::Error("The stored combination history could not be read, it starts empty: {}", read.Error());
        // Leaves without saving, so the unreadable text stays in the preferences until a later
        // change writes over it.
        return;
    }
    _historyRows = std::move(read).Get();
    // The surplus is cut from the front, where the oldest rows are: of 130 stored rows the first
    // 30 go and 100 stay.
    if (_historyRows.size() > MaxHistoryRows)
        _historyRows.erase(_historyRows.begin(), _historyRows.end() - MaxHistoryRows);
    Save();
}

void HistoryService::Clear() {
    Follow();
    _historyRows = GetDefault();
    Save();
}

void HistoryService::AddHistoryRow(const std::vector<std::shared_ptr<Element>>& elements,
                                   const std::string& text, PreparationStatus status) {
    Follow();
    HistoryRow row;
    row.Status = status;
    // A null element becomes an empty name instead of being skipped, so the other parents keep
    // their positions.
    for (const auto& element : elements)
        row.Elements.push_back(element ? element->Name : std::string());
    row.Result = text;
    row.Text = text;
    _historyRows.push_back(std::move(row));
    // One row was added to a list within the limit, so removing one is enough.
    if (_historyRows.size() > MaxHistoryRows) _historyRows.erase(_historyRows.begin());
    Save();
}

// Both indexes are inclusive and count only the rows the predicate accepts, from the newest. With
// rows A, B, C, D (D newest) and a predicate that rejects B, the range 1 to 2 gives C and A. A
// range past the end gives fewer rows or none.
std::vector<HistoryRow> HistoryService::GetElements(int startElementIndex, int endElementIndex,
                                                    const Predicate& predicate) {
    Follow();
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

// Counts with the same filter as GetElements, so the last valid index there is this count minus
// one.
int HistoryService::GetElementsCount(const Predicate& predicate) {
    Follow();
    if (!predicate) return static_cast<int>(_historyRows.size());
    int count = 0;
    for (const auto& row : _historyRows)
        if (predicate(row)) ++count;
    return count;
}

void HistoryService::Save() {
    // The key comes from the player the rows were loaded for, not from the current user id, so
    // rows still held after a change of player are not written under the new one.
    _playerPrefs->SetString(KeyFor(_loadedFor.value_or(std::string())), Json::Write(_historyRows));
}
