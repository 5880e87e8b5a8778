#pragma once
// The element cache file of one player, in the persistent data folder.
//
// File: records back to back, no header. A record is the name's length N (signed 32-bit,
// little-endian), the name's N bytes of UTF-8 and the 8 bytes of its ElementCacheData. The file is
// named by the Base64 text of the key's UTF-8 bytes when `encrypted` is set ("/" written as "_" so the
// name stays one file in the folder), else by the key itself.
//
// Metadata: "ElementDataMeta" + the file name in the preferences store, JSON of ElementDataMetadata
// with "LastUpdate" in UTC ending in "Z" (a time without offset, as earlier runs wrote it, is read as
// UTC). Text there that does not parse, or whose "LastUpdate" does not, counts as absent (logged).
//
// Trust: Init takes the file only when it is exactly as long as the metadata says, reads whole, holds
// ElementCount names and its category bytes index the current category list. A record cut short, a
// name length of 0 or past the end,
// a name that is not UTF-8 or holds a NUL, a category byte that is neither NoCategory nor below the
// category count, or a rarity above 4 make the whole file invalid: Init answers false and the caller
// downloads afresh. Reading never throws.
//
// Writes (appends, rewrites and their metadata) run through one queue, strictly one after another. A
// failed write fails its task; names already put into the map stay, the metadata is not written, and
// the next start finds the mismatch.
#include <cstdint>
#include <filesystem>
#include <functional>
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
    static constexpr std::uint8_t MaxRarity = 4;

    // Throws std::invalid_argument when the key gives no usable file name (an empty key). `categories`
    // is the sorted category list the records' category bytes are positions in.
    ElementDataService(std::shared_ptr<Platform::PlayerPrefs> playerPrefs,
                       const std::filesystem::path& dataFolder, std::string_view key, bool encrypted,
                       std::vector<std::string> categories);

    Platform::Task<> PushElement(std::string elementName, ElementCacheData elementCacheData) override;
    Platform::Task<> PushElements(NamedRecords elementNames) override;
    const ElementCacheMap& GetElementCacheData() const override { return _elementCacheData; }
    Platform::Task<bool> Init() override;
    Platform::Task<> UpdateElements(NamedRecords elementNames) override;
    const ElementDataMetadata& GetMetadata() override;
    void AdvanceLastUpdate(const Platform::DateTime& time) override;
    void SetDownloadAfter(std::optional<std::string> lastName) override;
    Platform::Task<> SaveMetadata() override;
    void ClearCache() override;

    const std::filesystem::path& FilePath() const { return _elementCacheFileName; }
    const std::string& MetadataKey() const { return _elementDataMetadataPlayerPrefsKey; }

    // The file name of a key: its Base64 text with "/" as "_" when encrypted, else the key.
    static std::string FileNameOf(std::string_view key, bool encrypted);
    // The stored text of a metadata record, and back; none for text that does not parse.
    static std::string WriteMetadata(const ElementDataMetadata& metadata);
    static std::optional<ElementDataMetadata> ReadMetadata(std::string_view text);
    // One record as the file holds it; a name longer than its length field can say throws.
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
    // Runs one write of the queue, after the ones before it.
    Platform::Task<> Queued(std::function<void()> write);

    std::shared_ptr<Platform::PlayerPrefs> _playerPrefs;
    std::vector<std::string> _categories;
    std::filesystem::path _elementCacheFileName;
    std::string _elementDataMetadataPlayerPrefsKey;
    ElementCacheMap _elementCacheData;
    std::optional<ElementDataMetadata> _elementDataMetadata;
    // Keeps the writes in call order, one at a time.
    std::shared_ptr<Platform::AsyncLock> _writeQueue = std::make_shared<Platform::AsyncLock>();
};

} // namespace ElementData
