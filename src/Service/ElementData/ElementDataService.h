#pragma once
// The element cache file of one player, in the persistent data folder.
//
// File: records back to back, no header. A record is the name's length N (signed 32-bit,
// little-endian), the name's N bytes of UTF-8 and the 8 bytes of its ElementCacheData. The file is
// named by the Base64 text of the key's UTF-8 bytes when `encrypted` is set ("/" written as "_" so the
// name stays one file in the folder), else by the key itself.
//
// Metadata: "ElementDataMeta" + the file name in the preferences store, JSON of ElementDataMetadata.
// Text there that does not parse counts as absent (logged).
//
// Trust: Init takes the file only when it is exactly as long as the metadata says, reads whole, and
// holds ElementCount names. A record cut short, a name length of 0, above MaxNameBytes or past the end,
// a name that is not UTF-8 or holds a NUL, a category byte that is neither NoCategory nor below the
// category count, or a rarity above 4 make the whole file invalid: Init answers false and the caller
// downloads afresh. Reading never throws.
//
// Writes (appends, rewrites and their metadata) run through one queue, strictly one after another. A
// failed write fails its task; names already put into the map stay, the metadata is not written, and
// the next start finds the mismatch.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/Tasks/AsyncLock.h"
#include "Service/ElementData/IElementDataService.h"

namespace ElementData {

class ElementDataService final : public IElementDataService {
public:
    static constexpr std::string_view ElementDataMetadataPlayerPrefsKey = "ElementDataMeta";
    static constexpr std::int32_t MaxNameBytes = 1024;
    static constexpr std::uint8_t MaxRarity = 4;

    // Throws std::invalid_argument when the key gives no usable file name (an empty key).
    ElementDataService(std::shared_ptr<Platform::PlayerPrefs> playerPrefs,
                       const std::filesystem::path& dataFolder, std::string_view key, bool encrypted,
                       int categoryCount);

    Platform::Task<> PushElement(std::string elementName, ElementCacheData elementCacheData) override;
    Platform::Task<> PushElements(NamedRecords elementNames) override;
    const ElementCacheMap& GetElementCacheData() const override { return _elementCacheData; }
    Platform::Task<bool> Init() override;
    Platform::Task<> UpdateElements(NamedRecords elementNames) override;
    const ElementDataMetadata& GetMetadata() override;
    void AdvanceLastUpdate(const Platform::DateTime& time) override;
    void ClearCache() override;

    const std::filesystem::path& FilePath() const { return _elementCacheFileName; }
    const std::string& MetadataKey() const { return _elementDataMetadataPlayerPrefsKey; }

    // The file name of a key: its Base64 text with "/" as "_" when encrypted, else the key.
    static std::string FileNameOf(std::string_view key, bool encrypted);
    // One record as the file holds it.
    static std::vector<std::uint8_t> GetElementBytes(std::string_view elementName,
                                                     const ElementCacheData& elementCacheData);
    // The records of a whole file, or none when any of it is invalid (see the header).
    static std::optional<ElementCacheMap> ReadRecords(std::string bytes, int categoryCount);

private:
    void LoadMetadata();
    void UpdateMetaData(std::int64_t size);
    ElementCacheMap LoadElementCacheData();
    Platform::Task<> SaveElementsToCache();
    Platform::Task<> Append(std::vector<std::uint8_t> bytes);

    std::shared_ptr<Platform::PlayerPrefs> _playerPrefs;
    int _categoryCount;
    std::filesystem::path _elementCacheFileName;
    std::string _elementDataMetadataPlayerPrefsKey;
    ElementCacheMap _elementCacheData;
    std::optional<ElementDataMetadata> _elementDataMetadata;
    // Keeps the writes in call order, one at a time.
    std::shared_ptr<Platform::AsyncLock> _writeQueue = std::make_shared<Platform::AsyncLock>();
};

} // namespace ElementData
