/*
 * Keeps one player's element records in a map in memory and mirrors them to a cache file, with a
 * metadata record in the preferences that describes the file. Init loads the metadata first and
 * adopts the file's records only when both agree. New names enter the map at once and are then
 * appended to the file, while updates rewrite the file whole. Every queued write ends in
 * UpdateMetaData, so a run that stops after an append but before its metadata leaves a file longer
 * than its record says, which Init turns down.
 */
#include "Service/ElementData/ElementDataService.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>
#include <openssl/evp.h>
#include <stdexcept>

#include "Platform/Json/Json.h"

#include "Platform/Log/Log.h"
#include "Platform/Storage/Files.h"

using namespace Platform;

namespace ElementData {

namespace {

std::string Base64(std::string_view text) {
    // Every started group of three bytes becomes four characters: 4 bytes give 4 * (6 / 3) = 8.
    // EVP_EncodeBlock also writes a NUL after the text, which lands on the string's own
    // terminator.
    std::string out(4 * ((text.size() + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    // A negative result would turn into a huge size in the cast, so it is raised to 0 and gives an
    // empty text.
    out.resize(static_cast<std::size_t>(std::max(written, 0)));
    return out;
}

// True when none of the eight bytes is NUL or has its top bit set. Taking 1 from each byte sets
// the top bit of a byte below 0x80 only when it was 0: 0x00 becomes 0xFF, 0x41 becomes 0x40. The
// memcpy is there because a name can start at any address in the file.
bool IsAsciiWord(const std::uint8_t* p) {
    constexpr std::uint64_t Ones = 0x0101010101010101u, High = 0x8080808080808080u;
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return !(word & High) && !((word - Ones) & ~word & High);
}

// Well-formed UTF-8 without NUL: shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsNameText(const std::uint8_t* p, std::size_t n) {
    // Most names are ASCII: checked eight bytes at a time, the last eight overlapping.
    if (n >= 8) {
        std::size_t at = 0;
        // For n = 20 the loop checks the words at 0 and 8 and stops at 16; the word at 12 then
        // covers the rest. A word that fails leaves the loop early, and the name is scanned again
        // from its start below.
        while (at + 8 < n && IsAsciiWord(p + at))
            at += 8;
        if (at + 8 >= n && IsAsciiWord(p + n - 8)) return true;
    }
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t c = p[i];
        if (c == 0) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        std::uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The lead byte and its continuation bytes must all lie within the name, so E2 82 at the
        // very end (two bytes left, two more wanted) is refused before anything past the name is
        // read.
        if (n - i <= static_cast<std::size_t>(extra)) return false;
        for (int k = 1; k <= extra; ++k) {
            const std::uint8_t cc = p[i + k];
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Indexed by the number of continuation bytes, which is at least 1 here. C0 80 decodes to
        // 0, below the 0x80 that a two-byte form must reach, and is refused as an overlong form.
        static constexpr std::uint32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
        if (cp < Smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// The file's bytes in one read into a buffer of its known length; none when it is not that long.
std::optional<std::string> ReadWhole(const std::filesystem::path& path, std::size_t length) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(length, '\0');
    // Reading the bytes proves the file is not shorter than expected; the peek proves it is not
    // longer.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(length)) || in.peek() != EOF) {
        Log::Warning("Cannot read the element cache file {} whole", path.string());
        return std::nullopt;
    }
    return bytes;
}

// The metadata record as stored: the date as text, so that one that does not parse can be told apart.
struct StoredMetadata {
    std::string LastUpdate;
    std::int32_t ElementCount = 0;
    std::int64_t FileSize = 0;
    std::optional<std::vector<std::string>> Categories;
    std::optional<std::string> DownloadAfter;

    // Self is a template parameter so that one list of fields serves both a const record and one
    // being filled.
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("LastUpdate", self.LastUpdate);
        field("ElementCount", self.ElementCount);
        field("FileSize", self.FileSize);
        field("Categories", self.Categories);
        field("DownloadAfter", self.DownloadAfter);
    }
};

// yyyy-MM-ddTHH:mm:ss, the fraction when not zero, then "Z".
std::string UtcText(const DateTime& time) {
    // A time without an offset is taken to be in UTC already and is only labelled so, not shifted.
    const DateTime utc = time.HasOffset() ? time.ToUniversalTime() : time.WithOffset(0);
    std::string text = utc.Format("yyyy-MM-ddTHH:mm:ss");
    if (utc.Fraction().count() != 0) {
        // Seven digits with the trailing zeros cut: half a second is "5000000" and ends as ".5".
        // The check for zero above keeps a bare "." out of the text.
        std::string fraction = utc.Format("fffffff");
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += "." + fraction;
    }
    return text + "Z";
}

bool IsValidRecord(const ElementCacheData& record, int categoryCount) {
    if (record.Rarity > ElementDataService::MaxRarity) return false;
    // Category bytes are positions from 0, so with 12 categories 11 is the highest accepted,
    // besides NoCategory for an unused place.
    for (const std::uint8_t category : record.Categories())
        if (category != ElementCacheData::NoCategory && category >= categoryCount) return false;
    return true;
}

} // namespace

ElementDataService::ElementDataService(std::shared_ptr<PlayerPrefs> playerPrefs,
                                       const std::filesystem::path& dataFolder, std::string_view key,
                                       bool encrypted, std::vector<std::string> categories)
    : _playerPrefs(std::move(playerPrefs)), _categories(std::move(categories)) {
    // The preferences key is built from the same file name, so the metadata always belongs to this
    // one file. Nothing is read here; that waits for Init or the first use of the metadata.
    const std::string fileName = FileNameOf(key, encrypted);
    const auto path = Files::SafeJoin(dataFolder, fileName);
    if (!path) throw std::invalid_argument("No element cache file can be named after this player id");
    _elementCacheFileName = *path;
    _elementDataMetadataPlayerPrefsKey = std::string(ElementDataMetadataPlayerPrefsKey) + fileName;
}

std::string ElementDataService::FileNameOf(std::string_view key, bool encrypted) {
    if (!encrypted) return std::string(key);
    std::string name = Base64(key);
    // "/" is the one Base64 character that would split the name into folders: the bytes FF FF FF
    // encode to "////" and become "____".
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

std::vector<std::uint8_t> ElementDataService::GetElementBytes(std::string_view elementName,
                                                              const ElementCacheData& elementCacheData) {
    // The length field is read back as a signed number and refused when not positive, so the limit
    // is that of int32, not of uint32.
    if (elementName.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("An element name too long for the element cache file");
    const auto n = static_cast<std::uint32_t>(elementName.size());
    std::vector<std::uint8_t> bytes;
    bytes.reserve(elementName.size() + 12);
    // Lowest byte first, whatever the machine's own order: a length of 300 is stored as 2C 01 00
    // 00.
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(n >> shift));
    bytes.insert(bytes.end(), elementName.begin(), elementName.end());
    const auto record = elementCacheData.GetBytes();
    bytes.insert(bytes.end(), record.begin(), record.end());
    return bytes;
}

namespace {

// Put together byte by byte, so neither alignment nor the machine's byte order matters. Each byte
// is widened to unsigned before its shift, as b[3] << 24 in a signed int could overflow.
std::uint32_t LengthAt(const std::uint8_t* b) {
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

// The place and record of every name when the whole file is valid (see the header).
std::optional<std::vector<ElementCacheMap::Located>> LocateValidRecords(std::string_view bytes,
                                                                        int categoryCount) {
    // Length field, a name of one byte and the record. With a record of 8 bytes that is 13, so a
    // file of 1300 bytes holds at most 100 records.
    constexpr std::size_t SmallestRecord = 4 + 1 + ElementCacheData::GetSize();
    std::vector<ElementCacheMap::Located> located;
    // Untouched capacity costs no memory, so the most the file can hold is reserved.
    located.reserve(bytes.size() / SmallestRecord);
    const auto* const begin = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::uint8_t* p = begin;
    std::size_t left = bytes.size();
    while (left > 0) {
        if (left < 4) return std::nullopt;
        // A stored length above 0x7FFFFFFF turns negative here and is refused together with 0.
        const auto n = static_cast<std::int32_t>(LengthAt(p));
        p += 4;
        left -= 4;
        if (n <= 0) return std::nullopt;
        const auto length = static_cast<std::size_t>(n);
        // Must come before the name check and FromBytes, which both read from p without knowing
        // where the file ends.
        if (left < length + ElementCacheData::GetSize()) return std::nullopt;
        if (!IsNameText(p, length)) return std::nullopt;
        const auto record = ElementCacheData::FromBytes(p + length);
        if (!IsValidRecord(record, categoryCount)) return std::nullopt;
        // The position is that of the name's first byte, after the length field: 4 for the first
        // record.
        located.push_back(
            {static_cast<std::uint32_t>(p - begin), static_cast<std::uint32_t>(length), record});
        p += length + ElementCacheData::GetSize();
        left -= length + ElementCacheData::GetSize();
    }
    return located;
}

} // namespace

// Positions in the file are kept as 32-bit numbers, hence the limit on its size.
std::optional<ElementCacheMap> ElementDataService::ReadRecords(std::string bytes, int categoryCount) {
    // Checked whole first, so a damaged file builds nothing; the index then reads names in place.
    if (bytes.size() > 0xFFFFFFFFu) return std::nullopt;
    auto located = LocateValidRecords(bytes, categoryCount);
    if (!located) return std::nullopt;
    ElementCacheMap map;
    // The located entries hold offsets, not pointers, so they stay right when the text moves into
    // the map.
    map.Adopt(std::move(bytes), std::move(*located));
    return map;
}

std::string ElementDataService::WriteMetadata(const ElementDataMetadata& metadata) {
    return Json::Write(StoredMetadata{UtcText(metadata.LastUpdate), metadata.ElementCount, metadata.FileSize,
                                      metadata.Categories, metadata.DownloadAfter});
}

std::optional<ElementDataMetadata> ElementDataService::ReadMetadata(std::string_view text) {
    auto read = Json::Read<StoredMetadata>(text);
    if (!read) {
        Log::Error("The element cache metadata is not readable and counts as absent: {}", read.Error());
        return std::nullopt;
    }
    // A damaged date discards the whole record rather than falling back to the minimum date, so
    // the count and length stored with it are not used either.
    const auto date = DateTime::Parse(read->LastUpdate);
    if (!date) {
        Log::Error("The element cache metadata's date \"{}\" is not readable: the metadata counts as absent",
                   read->LastUpdate);
        return std::nullopt;
    }
    ElementDataMetadata metadata;
    // Brought to UTC by the same rule as in UtcText, so a written time reads back as the same
    // moment.
    metadata.LastUpdate = date->HasOffset() ? date->ToUniversalTime() : date->WithOffset(0);
    metadata.ElementCount = read->ElementCount;
    metadata.FileSize = read->FileSize;
    metadata.Categories = read->Categories;
    metadata.DownloadAfter = read->DownloadAfter;
    return metadata;
}

// Replaces whatever metadata is held, and leaves defaults when none is stored or readable. The
// optional is therefore set after every call, and callers dereference it without a check. The
// default count of 0 makes Init answer false.
void ElementDataService::LoadMetadata() {
    std::optional<ElementDataMetadata> metadata;
    if (_playerPrefs->HasKey(_elementDataMetadataPlayerPrefsKey))
        metadata = ReadMetadata(_playerPrefs->GetString(_elementDataMetadataPlayerPrefsKey));
    _elementDataMetadata = metadata.value_or(ElementDataMetadata{});
}

// Loads on first use, so the methods below also work before Init has run.
const ElementDataMetadata& ElementDataService::GetMetadata() {
    if (!_elementDataMetadata) LoadMetadata();
    return *_elementDataMetadata;
}

void ElementDataService::AdvanceLastUpdate(const DateTime& time) {
    // Called for its loading only: it makes sure the optional dereferenced next is set.
    GetMetadata();
    if (time > _elementDataMetadata->LastUpdate) _elementDataMetadata->LastUpdate = time;
}

void ElementDataService::SetDownloadAfter(std::optional<std::string> lastName) {
    GetMetadata();
    _elementDataMetadata->DownloadAfter = std::move(lastName);
}

// Runs inside a queued write, after the file itself has changed. The size comes from the caller,
// but the count comes from the map, which may already hold names whose append is still waiting. A
// run that ends between two such appends leaves a count above what the file holds, and Init then
// refuses the file.
void ElementDataService::UpdateMetaData(std::int64_t size) {
    GetMetadata();
    _elementDataMetadata->ElementCount = static_cast<std::int32_t>(_elementCacheData.size());
    _elementDataMetadata->FileSize = size;
    _elementDataMetadata->Categories = _categories;
    _playerPrefs->SetString(_elementDataMetadataPlayerPrefsKey, WriteMetadata(*_elementDataMetadata));
    // The file is already on disk; keep its record beside it should the run end abruptly.
    _playerPrefs->Save();
}

ElementCacheMap ElementDataService::LoadElementCacheData() {
    if (!Files::Exists(_elementCacheFileName)) return {};
    const auto length = Files::Length(_elementCacheFileName);
    const auto expected = GetMetadata().FileSize;
    // A missing length is tested first, because the later conditions dereference it. A file longer
    // than recorded is refused like a shorter one, as that is what an append without its metadata
    // leaves.
    if (!length || *length == 0 || static_cast<std::int64_t>(*length) != expected) {
        Log::Info("The element cache file is {} bytes long, its record says {}: it is downloaded afresh",
                  length.value_or(0), expected);
        return {};
    }
    auto bytes = ReadWhole(_elementCacheFileName, static_cast<std::size_t>(*length));
    if (!bytes) return {};
    auto records = ReadRecords(std::move(*bytes), static_cast<int>(_categories.size()));
    if (!records) {
        Log::Warning("The element cache file {} is damaged: it is discarded", _elementCacheFileName.string());
        return {};
    }
    return std::move(*records);
}

Task<bool> ElementDataService::Init() {
    LoadMetadata();
    // With no records on record there is nothing to compare, so the file is not opened.
    if (_elementDataMetadata->ElementCount <= 0) co_return false;
    // Category bytes are positions, so they mean something else under another list: with "a", "c"
    // byte 1 is "c", but once "b" is added it would read as "b". The range check alone would not
    // notice this.
    if (_elementDataMetadata->Categories && *_elementDataMetadata->Categories != _categories) {
        Log::Info("The category list changed since the element cache was written: it is downloaded afresh");
        co_return false;
    }
    // Read into a local first, so a refused file leaves the current map as it was.
    ElementCacheMap loaded = LoadElementCacheData();
    if (loaded.empty() || static_cast<std::int64_t>(loaded.size()) != _elementDataMetadata->ElementCount)
        co_return false;
    _elementCacheData = std::move(loaded);
    co_return true;
}

Task<> ElementDataService::Queued(std::function<void()> write) {
    // A copy of the pointer in the coroutine's own frame keeps the lock alive up to the Release
    // below.
    auto queue = _writeQueue;
    co_await queue->WaitAsync();
    try {
        write();
    } catch (...) {
        // Without this release a failed write would leave every later one waiting. The exception
        // goes on and fails this task alone.
        queue->Release();
        throw;
    }
    queue->Release();
}

Task<> ElementDataService::Append(std::vector<std::uint8_t> bytes) {
    // The lambda owns the bytes, since it may run long after this call has returned.
    return Queued([this, bytes = std::move(bytes)] {
        // Read when the write's turn comes, not when it is queued. With a file of 100 bytes and
        // appends of 20 and 30 waiting, the second must see 120 to record 150.
        const std::int64_t size = GetMetadata().FileSize;
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // A failure throws before UpdateMetaData, so the metadata still describes the file before
        // the append.
        if (!Files::AppendText(_elementCacheFileName, text))
            throw std::runtime_error("Cannot append to the element cache file " +
                                     _elementCacheFileName.string());
        UpdateMetaData(size + static_cast<std::int64_t>(bytes.size()));
    });
}

Task<> ElementDataService::SaveMetadata() {
    // The file is untouched, so its recorded size is handed back unchanged, again read only in the
    // queue; the count and category list are refreshed.
    return Queued([this] { UpdateMetaData(GetMetadata().FileSize); });
}

Task<> ElementDataService::PushElement(std::string elementName, ElementCacheData elementCacheData) {
    // Add answers false for a name already held, and then the file is left alone as well.
    if (!_elementCacheData.Add(elementName, elementCacheData)) return CompletedTask();
    return Append(GetElementBytes(elementName, elementCacheData));
}

Task<> ElementDataService::PushElements(NamedRecords elementNames) {
    // All new records share one buffer, so the batch costs one append and one metadata write.
    std::vector<std::uint8_t> buffer;
    for (auto& [name, record] : elementNames) {
        if (!_elementCacheData.Add(name, record)) continue;
        const auto bytes = GetElementBytes(name, record);
        buffer.insert(buffer.end(), bytes.begin(), bytes.end());
    }
    if (buffer.empty()) return CompletedTask();
    return Append(std::move(buffer));
}

Task<> ElementDataService::UpdateElements(NamedRecords elementNames) {
    // The map changes at once. The file is rewritten because an append would leave the old record
    // of a replaced name in it beside the new one.
    for (auto& [name, record] : elementNames)
        _elementCacheData.Set(name, record);
    return SaveElementsToCache();
}

Task<> ElementDataService::SaveElementsToCache() {
    return Queued([this] {
        // An empty map writes neither file nor metadata.
        if (_elementCacheData.empty()) return;
        std::vector<std::uint8_t> buffer;
        for (const auto& [name, record] : _elementCacheData) {
            const auto bytes = GetElementBytes(name, record);
            buffer.insert(buffer.end(), bytes.begin(), bytes.end());
        }
        // Replaced atomically: a crash leaves the old file or the new one.
        if (!Files::WriteAllBytes(_elementCacheFileName, buffer))
            throw std::runtime_error("Cannot write the element cache file " + _elementCacheFileName.string());
        UpdateMetaData(static_cast<std::int64_t>(buffer.size()));
    });
}

void ElementDataService::ClearCache() {
    Files::Delete(_elementCacheFileName);
    _elementCacheData.Clear();
    // Set to defaults rather than unset, so a later append counts the file's size from 0.
    _elementDataMetadata = ElementDataMetadata{};
    _playerPrefs->DeleteKey(_elementDataMetadataPlayerPrefsKey);
}

} // namespace ElementData
