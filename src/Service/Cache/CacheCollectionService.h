#pragma once
// A list of items kept as a JSON array under a preferences key, and its last-update time under the
// key followed by "UpdateDate". The stored list is read once, on the first Init; every change is
// written through at once. Pieces of the list keep its length: positions outside the asked range
// hold T's empty value.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Json/Json.h"
#include "Platform/Log/Log.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/Cache/ICacheCollectionService.h"

template <class T> class CacheCollectionService : public ICacheCollectionService<T> {
public:
    CacheCollectionService(std::shared_ptr<Platform::PlayerPrefs> playerPrefs, std::string key)
        : _playerPrefs(std::move(playerPrefs)), _key(std::move(key)), _updateDateKey(_key + "UpdateDate") {}

    // Refreshes the last-update time on every call (the earliest time when none is stored or it does
    // not parse); reads the list on the first. An unreadable list is logged and read as empty.
    Platform::Task<> Init() override {
        _lastUpdateDate = Platform::DateTime::MinValue().WithOffset(0);
        if (_playerPrefs->HasKey(_updateDateKey))
            if (auto date = Platform::DateTime::Parse(_playerPrefs->GetString(_updateDateKey));
                date && date->HasOffset())
                _lastUpdateDate = *date;
        if (!_isInitialized) {
            std::vector<T> stored;
            if (_playerPrefs->HasKey(_key)) {
                auto read = Platform::Json::Read<std::vector<T>>(_playerPrefs->GetString(_key));
                if (read)
                    stored = std::move(read).Get();
                else
                    Platform::Log::Error("The cached list {} is unreadable: {}", _key, read.Error());
            }
            if (stored.empty()) stored = GetDefault();
            _collection.insert(_collection.end(), stored.begin(), stored.end());
            _isInitialized = true;
        }
        return Platform::CompletedTask();
    }
    void Clear() override {
        _collection = GetDefault();
        Save();
    }
    void Add(T item) override {
        _collection.push_back(std::move(item));
        Save();
    }
    const std::vector<T>& GetAllData() const override { return _collection; }
    std::vector<T> GetPieceOfData(int startElementIndex, int endElementIndex) const override {
        return Piece(startElementIndex, endElementIndex, false);
    }
    std::vector<T> GetPieceOfDataFromEnd(int startElementIndex, int endElementIndex) const override {
        return Piece(startElementIndex, endElementIndex, true);
    }
    Platform::DateTime LastUpdateDate() const override { return _lastUpdateDate; }
    void SetLastUpdateDate(Platform::DateTime value) override {
        _playerPrefs->SetString(_updateDateKey, value.ToIsoString());
        _playerPrefs->Save();
        _lastUpdateDate = value;
    }

protected:
    // The list an empty cache starts from.
    virtual std::vector<T> GetDefault() const { return {}; }

private:
    std::vector<T> Piece(int start, int end, bool fromEnd) const {
        const int count = static_cast<int>(_collection.size());
        std::vector<T> piece(_collection.size());
        for (int i = 0; i < count; ++i)
            if (start <= i && i <= end) piece[i] = _collection[fromEnd ? count - 1 - i : i];
        return piece;
    }
    void Save() {
        _playerPrefs->SetString(_key, Platform::Json::Write(_collection));
        _playerPrefs->Save();
    }

    std::shared_ptr<Platform::PlayerPrefs> _playerPrefs;
    std::string _key;
    std::string _updateDateKey;
    std::vector<T> _collection;
    bool _isInitialized = false;
    Platform::DateTime _lastUpdateDate = Platform::DateTime::MinValue().WithOffset(0);
};
