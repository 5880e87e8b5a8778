// The element cache file with its metadata. An input is the metadata's stored text, a line "---" and
// the file's bytes (no such line: no file). Init runs on them as they are; then once more with a
// metadata record that tells the file's true length and record count, so the records themselves are
// read. What Init takes must be what ReadRecords reads, and must survive being written and read again.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "FuzzSupport.h"
#include "Platform/Storage/Files.h"
#include "Platform/Tasks/Scheduler.h"
#include "Service/ElementData/ElementDataService.h"

using ElementData::ElementCacheMap;
using ElementData::ElementDataMetadata;
using ElementData::ElementDataService;

namespace {

constexpr int CategoryCount = 5;

std::filesystem::path folder;
Platform::Scheduler* scheduler;

std::unique_ptr<ElementDataService> Make(const std::shared_ptr<Platform::PlayerPrefs>& prefs) {
    return std::make_unique<ElementDataService>(
        prefs, folder, "player-1", true, std::vector<std::string>{"air", "earth", "fire", "ice", "water"});
}

bool SameInOrder(const ElementCacheMap& a, const ElementCacheMap& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    static Platform::Scheduler theScheduler;
    folder = Fuzz::ScratchFolder("fuzz-element-cache");
    scheduler = &theScheduler;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = Fuzz::Parts(Fuzz::Text(data, size), 2);
    const auto& prefs = Fuzz::EmptyPrefs();
    auto service = Make(prefs);
    std::filesystem::remove(service->FilePath());
    prefs->SetString(service->MetadataKey(), parts[0]);
    std::span<const std::uint8_t> bytes;
    if (parts.size() == 2) {
        bytes = {reinterpret_cast<const std::uint8_t*>(parts[1].data()), parts[1].size()};
        Fuzz::Check(Platform::Files::WriteAllBytes(service->FilePath(), bytes), "the file is written");
    }

    if (service->Init().Result()) {
        const auto& metadata = service->GetMetadata();
        Fuzz::Check(static_cast<std::int64_t>(service->GetElementCacheData().size()) == metadata.ElementCount,
                    "a file taken holds as many names as its record says");
        Fuzz::Check(static_cast<std::int64_t>(bytes.size()) == metadata.FileSize,
                    "a file taken is as long as its record says");
    }

    const auto records =
        ElementDataService::ReadRecords(std::string(parts.size() == 2 ? parts[1] : ""), CategoryCount);
    if (!records || records->size() == 0) return 0;
    ElementDataMetadata metadata = service->GetMetadata();
    metadata.FileSize = static_cast<std::int64_t>(bytes.size());
    metadata.ElementCount = static_cast<std::int32_t>(records->size());
    metadata.Categories.reset();
    prefs->SetString(service->MetadataKey(), ElementDataService::WriteMetadata(metadata));
    auto matching = Make(prefs);
    Fuzz::Check(matching->Init().Result(), "a readable file with a matching record is taken");
    Fuzz::Check(SameInOrder(matching->GetElementCacheData(), *records), "Init takes what ReadRecords reads");

    matching->UpdateElements({}).Result();
    auto rewritten = Make(prefs);
    Fuzz::Check(rewritten->Init().Result(), "a rewritten file is taken");
    Fuzz::Check(SameInOrder(rewritten->GetElementCacheData(), *records), "a rewrite keeps every record");
    return 0;
}
