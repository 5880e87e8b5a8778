/*
 * Keeps both lists in memory: Init reads them from the preferences, getters answer from memory,
 * and a change writes the affected list back as JSON. Init must run first because it completes the
 * keys with the user id; a write before it would land under the bare prefix, the same for every
 * user.
 */
#include "Service/Elements/ElementPlayerPrefsCache.h"

#include <algorithm>
#include <stdexcept>

using namespace Platform;

ElementPlayerPrefsCache::ElementPlayerPrefsCache(std::shared_ptr<PlayerPrefs> playerPrefs)
    : _playerPrefs(std::move(playerPrefs)) {}

bool ElementPlayerPrefsCache::Init(const std::string& userId) {
    _fixedElementNamesKey = std::string(FixedElementNamesPrefix) + userId;
    _lastUsingElementNamesKey = std::string(LastUsingElementNamesPrefix) + userId;
    // Emptied first, so that a second Init for a user with nothing stored does not keep the
    // previous user's pins. A stored array of 7 then leaves slots 7 to 9 empty, and one of 12
    // loses its last two.
    _fixedElementNames = {};
    if (auto fixed = LoadItem<std::vector<std::optional<std::string>>>(_fixedElementNamesKey)) {
        // A stored array of another length keeps the slots it has.
        for (std::size_t i = 0; i < fixed->size() && i < _fixedElementNames.size(); ++i)
            _fixedElementNames[i] = (*fixed)[i];
    }
    // An unreadable list also ends up empty here, so the caller sees it as a first run.
    _lastUsingElementNames =
        LoadItem<std::vector<std::string>>(_lastUsingElementNamesKey).value_or(std::vector<std::string>{});
    return _lastUsingElementNames.empty();
}

int ElementPlayerPrefsCache::GetLastUsingElementIndex(std::string_view elementName) const {
    const auto found = std::find(_lastUsingElementNames.begin(), _lastUsingElementNames.end(), elementName);
    return found == _lastUsingElementNames.end() ? -1
                                                 : static_cast<int>(found - _lastUsingElementNames.begin());
}

const std::string& ElementPlayerPrefsCache::GetLastUsingElementName(int elementIndex) const {
    if (elementIndex < 0 || elementIndex >= static_cast<int>(_lastUsingElementNames.size()))
        throw std::out_of_range("No last-used element at position " + std::to_string(elementIndex));
    return _lastUsingElementNames[static_cast<std::size_t>(elementIndex)];
}

void ElementPlayerPrefsCache::PushLastUsingElement(const std::string& elementName) {
    // Erasing before the size check keeps a repeated name from pushing another out: with 120
    // names, a known one leaves 119 and returns to the front, while a new one drops the last.
    std::erase(_lastUsingElementNames, elementName);
    if (static_cast<int>(_lastUsingElementNames.size()) >= LastUsingElementsCount)
        _lastUsingElementNames.pop_back();
    _lastUsingElementNames.insert(_lastUsingElementNames.begin(), elementName);
    SaveLastUsing();
}

void ElementPlayerPrefsCache::RemoveLastUsingElement(std::string_view elementName) {
    const int index = GetLastUsingElementIndex(elementName);
    if (index < 0) return;
    _lastUsingElementNames.erase(_lastUsingElementNames.begin() + index);
    SaveLastUsing();
}

void ElementPlayerPrefsCache::SetFixedElement(std::optional<std::string> name, int index) {
    if (index < 0 || index >= FixedElementsCount)
        throw std::out_of_range("No pinned slot " + std::to_string(index));
    _fixedElementNames[static_cast<std::size_t>(index)] = std::move(name);
    SaveFixed();
}

void ElementPlayerPrefsCache::Save() {
    SaveFixed();
    SaveLastUsing();
}

void ElementPlayerPrefsCache::SaveLastUsing() {
    _playerPrefs->SetString(_lastUsingElementNamesKey, Json::Write(_lastUsingElementNames));
}

void ElementPlayerPrefsCache::SaveFixed() {
    // Init reads a vector, so the array is written as one, with empty slots included to keep the
    // positions.
    const std::vector<std::optional<std::string>> slots(_fixedElementNames.begin(), _fixedElementNames.end());
    _playerPrefs->SetString(_fixedElementNamesKey, Json::Write(slots));
}
