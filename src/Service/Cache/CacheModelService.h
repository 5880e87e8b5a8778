#pragma once
// One value kept as JSON text under a preferences key. Nothing stored reads GetDefault()'s text (the
// empty text, which gives T's empty value); an unreadable text is logged and gives the empty value.
#include <memory>
#include <string>
#include <utility>

#include "Platform/Json/Json.h"
#include "Platform/Log/Log.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/Cache/ICacheModelService.h"

template <class T> class CacheModelService : public ICacheModelService<T> {
public:
    CacheModelService(std::shared_ptr<Platform::PlayerPrefs> playerPrefs, std::string key)
        : _playerPrefs(std::move(playerPrefs)), _key(std::move(key)) {}

    Platform::Task<> Init() override {
        const std::string text = _playerPrefs->HasKey(_key) ? _playerPrefs->GetString(_key) : GetDefault();
        _model = T{};
        if (!text.empty()) {
            auto read = Platform::Json::Read<T>(text);
            if (read)
                _model = std::move(read).Get();
            else
                Platform::Log::Error("The cached value {} is unreadable: {}", _key, read.Error());
        }
        return Platform::CompletedTask();
    }
    void Clear() override {
        _model = T{};
        Save();
    }
    void Set(T item) override {
        _model = std::move(item);
        Save();
    }
    const T& Get() const override { return _model; }

protected:
    virtual std::string GetDefault() const { return {}; }

private:
    void Save() {
        _playerPrefs->SetString(_key, Platform::Json::Write(_model));
        _playerPrefs->Save();
    }

    std::shared_ptr<Platform::PlayerPrefs> _playerPrefs;
    std::string _key;
    T _model{};
};
