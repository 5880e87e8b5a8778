#pragma once
// A player's element catalogue for benchmarks: a cache file of `count` generated elements as a
// previous run leaves it, and the catalogue loaded from it with the backend answering every read with
// no elements.
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Service/Backend/CommonBackendService.h"
#include "Service/Backend/ElementsBackendService.h"
#include "Service/Config/CommonConfigService.h"
#include "Service/ElementData/ElementDataService.h"
#include "Service/Elements/ElementFactory.h"
#include "Service/Elements/ElementIconService.h"
#include "Service/Elements/ElementPlayerPrefsCache.h"
#include "Service/Elements/ElementService.h"
#include "support/BackendClientFixture.h"
#include "support/TempDir.h"

namespace BenchSupport {

using namespace Platform;
using ElementData::ElementCacheData;
using ElementData::ElementDataService;

inline constexpr const char* Player = "bench-player";

inline std::string NameOf(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "element %06d", i);
    return name;
}

// The name of configured category i ("category 3").
inline std::string CategoryOf(int i) {
    return "category " + std::to_string(i);
}

// A cache file of `count` records with its metadata, as a previous run leaves it.
struct CacheOnDisk {
    TestSupport::TempDir dir;
    std::shared_ptr<PlayerPrefs> prefs = std::make_shared<PlayerPrefs>(dir.Path() / "prefs.sqlite");

    // With `categories` above 0, element i is in category i % categories of the configuration.
    explicit CacheOnDisk(int count, int categories = 0) {
        Runtime runtime;
        std::vector<std::string> names;
        for (int i = 0; i < categories; ++i)
            names.push_back(CategoryOf(i));
        ElementDataService writer(prefs, dir.Path(), Player, true, std::move(names));
        ElementData::IElementDataService::NamedRecords records;
        for (int i = 0; i < count; ++i) {
            ElementCacheData record;
            record.Rarity = static_cast<std::uint8_t>(i % 5);
            if (categories > 0) record.Category1 = static_cast<std::uint8_t>(i % categories);
            records.emplace_back(NameOf(i), record);
        }
        writer.PushElements(std::move(records)).Result();
    }
    std::filesystem::path File() const { return dir.Path() / ElementDataService::FileNameOf(Player, true); }
};

// The catalogue loaded from a cache file, the backend answering every read with no elements and, for
// the common configuration, `categories` categories.
struct LoadedCatalogue {
    CacheOnDisk cache;
    TestSupport::BackendClientFixture backend;
    std::shared_ptr<CommonConfigService> config;
    std::shared_ptr<ElementService> service;
    std::shared_ptr<ElementPlayerPrefsCache> lists;

    explicit LoadedCatalogue(int count, int categories = 0) : cache(count, categories) {
        nlohmann::json answer = {{"elements", nlohmann::json::array()},
                                 {"categories", nlohmann::json::array()}};
        for (int i = 0; i < categories; ++i)
            answer["categories"].push_back(
                {{"category", CategoryOf(i)}, {"category_image", ""}, {"image_version", 1}});
        backend.transport->fallback = TestSupport::Answer(200, answer.dump());
        backend.userService->userId = Player;
        auto http = backend.MakeAuthorizeHttpService();
        config =
            std::make_shared<CommonConfigService>(std::make_shared<CommonBackendService>(http), cache.prefs);
        Drive(config->Init());
        auto elementsBackend = std::make_shared<ElementsBackendService>(http);
        auto icons = std::make_shared<ElementIconService>(config, cache.dir.Path(),
                                                          IconService::Services{backend.transport});
        auto factory = std::make_shared<ElementFactory>(icons, elementsBackend, config, cache.prefs);
        lists = std::make_shared<ElementPlayerPrefsCache>(cache.prefs);
        lists->Init(Player);
        lists->PushLastUsingElement(NameOf(0));
        auto prefs = cache.prefs;
        auto dir = cache.dir.Path();
        service = std::make_shared<ElementService>(
            elementsBackend, lists, config, factory, [user = backend.userService] { return user; },
            [prefs, dir](const std::string& id, std::vector<std::string> categories) {
                return std::make_unique<ElementDataService>(prefs, dir, id, true, std::move(categories));
            });
        Drive(service->Init([](std::string) {}));
    }
    void Drive(Task<> task) {
        while (!task.IsCompleted())
            backend.runtime.Advance(1.0 / 60);
        task.Result();
    }
};

} // namespace BenchSupport
