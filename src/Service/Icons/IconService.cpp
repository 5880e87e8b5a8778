/*
 * Moves pictures between a folder, HTTP, cloud storage and sprites. All disk access goes through
 * FileOf, which encodes the name, and sprites made here come from MakeSprite. A cloud fetch
 * combines the other steps: it compares hashes, tries the disk copy, and otherwise downloads,
 * decodes, saves and remembers the new hash. A plain HTTP download only returns pixels; saving
 * them is left to the caller.
 */
#include "Service/Icons/IconService.h"

#include <stdexcept>

#include "Platform/Firebase/CloudStorage.h"
#include "Platform/Log/Log.h"
#include "Platform/Render/Png.h"
#include "Platform/Storage/Files.h"

using namespace Platform;

namespace {

// Stands in for a drawable texture where no renderer makes one (tools, tests without drawing).
class SizeOnlyTexture final : public Texture {
public:
    SizeOnlyTexture(int width, int height) : _width(width), _height(height) {}
    int Width() const override { return _width; }
    int Height() const override { return _height; }

private:
    int _width, _height;
};

// The percent sign is not in the kept set, which keeps encoded names distinct. Bytes from 0x80 up
// pass through, so UTF-8 letters stay whole.
bool KeepsAsIs(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ' ' || c >= 0x80;
}

} // namespace

IconService::IconService(std::filesystem::path iconsFolderPath, Services services)
    : _iconsFolderPath(std::move(iconsFolderPath)), _services(std::move(services)) {}

std::string IconService::SafeName(std::string_view name) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string safe;
    safe.reserve(name.size());
    for (const char ch : name) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could be negative and
        // fail the range test.
        const auto c = static_cast<unsigned char>(ch);
        if (KeepsAsIs(c)) {
            safe += ch;
            continue;
        }
        safe += '%';
        // High half first, then low: "/" is 0x2F and gives "%2F", so "a/b" becomes "a%2Fb".
        safe += Hex[c >> 4];
        safe += Hex[c & 15];
    }
    return safe;
}

std::filesystem::path IconService::FileOf(std::string_view name, std::string_view extension) const {
    // The encoded name holds no "/", "." or NUL, so it names one file directly in the folder.
    return _iconsFolderPath / (SafeName(name) + std::string(extension));
}

std::shared_ptr<Sprite> IconService::MakeSprite(const ImageData& texture) const {
    // The maker may be absent or return null, as when there is no renderer; the size-only texture
    // then keeps the sprite's dimensions available.
    std::shared_ptr<Texture> made = _services.makeTexture ? _services.makeTexture(texture) : nullptr;
    if (!made) made = std::make_shared<SizeOnlyTexture>(texture.width, texture.height);
    return Sprite::Create(std::move(made));
}

Task<std::shared_ptr<Sprite>> IconService::GetSprite(std::string iconName) {
    if (!Files::Exists(FileOf(iconName, ".png"))) return FromResult(std::shared_ptr<Sprite>{});
    return LoadFromDisk(std::move(iconName), ".png");
}

Task<std::shared_ptr<Sprite>> IconService::LoadFromDisk(std::string iconName, std::string extension) {
    const auto bytes = Files::ReadAllBytes(FileOf(iconName, extension));
    if (!bytes) co_return nullptr;
    const auto image = DecodeImage(*bytes);
    if (!image) co_return nullptr;
    co_return MakeSprite(*image);
}

Task<std::optional<ImageData>> IconService::LoadFromServer(std::string link) {
    // A local copy keeps the semaphore alive until the Release below, whatever happens to the
    // service meanwhile.
    auto slots = _semaphoreSlim;
    // Waits outside the try block, so a wait that fails does not release a slot it never got.
    co_await slots->WaitAsync();
    std::optional<ImageData> picture;
    try {
        HttpRequest request;
        request.url = link;
        request.maxResponseBytes = MaxDownloadBytes;
        const HttpResponse response = co_await _services.http->Send(std::move(request), {});
        if (response.IsSuccessStatus()) {
            const auto* data = reinterpret_cast<const std::uint8_t*>(response.body.data());
            picture = DecodeImage({data, response.body.size()});
        }
    } catch (...) {
        // Swallowing every exception lets control reach Release. If failures kept their slots,
        // five of them would leave all later downloads waiting.
        picture.reset();
    }
    slots->Release();
    co_return picture;
}

// Does its work before returning and is not a coroutine, so a failure is thrown from the call
// itself. The picture is encoded before the file is touched, so one that cannot be encoded leaves
// the existing file alone.
Task<> IconService::SaveToDisk(std::string iconName, ImageData texture, std::string extension) {
    if (!Files::CreateDirectories(_iconsFolderPath))
        throw std::runtime_error("Cannot make the picture folder " + _iconsFolderPath.string());
    const auto png = EncodePng(texture);
    if (png.empty()) throw std::runtime_error("Cannot encode the picture " + iconName);
    if (!Files::WriteAllBytes(FileOf(iconName, extension), png))
        throw std::runtime_error("Cannot save the picture " + iconName);
    return CompletedTask();
}

Task<std::shared_ptr<Sprite>> IconService::LoadFromFirebaseStorage(std::string path, std::string folder) {
    if (!_services.cloud || !_services.playerPrefs)
        throw std::logic_error("This picture store has no cloud storage");
    // For folder "events" and path "a.png" the key is "FirebaseStorageCaches_events_a.png", the
    // object "events/a.png" and the disk file "a%2Epng".
    const std::string key = std::string(PlayerPrefFirebaseStorageKey) + "_" + folder + "_" + path;
    const std::string remembered = _services.playerPrefs->GetString(key);
    const auto reference = _services.cloud->GetReference(folder + "/" + path);
    // The metadata is requested on every call; a matching hash saves only the download of the
    // object.
    const Firebase::StorageMetadata metadata = co_await reference.GetMetadataAsync();
    // The hash alone is not enough, since the file may have been removed. If it exists but does
    // not decode, the code goes on to download it again.
    if (!metadata.Md5Hash.empty() && remembered == metadata.Md5Hash && Files::Exists(FileOf(path, "")))
        if (auto sprite = co_await LoadFromDisk(path, ""); sprite) co_return sprite;
    if (metadata.Md5Hash.empty() || metadata.SizeBytes <= 1) {
        Log::Error("Error while loading icon {}: {} {}", path, metadata.Md5Hash, metadata.SizeBytes);
        co_return nullptr;
    }
    const auto bytes = co_await reference.GetBytesAsync(MaxCloudObjectBytes);
    const auto image = DecodeImage(bytes);
    if (!image) throw std::runtime_error("The cloud picture " + path + " does not decode");
    co_await SaveToDisk(path, *image, "");
    // Remembered only after the save succeeded; otherwise the new hash could vouch for an old file
    // on disk.
    _services.playerPrefs->SetString(key, metadata.Md5Hash);
    co_return MakeSprite(*image);
}
