#pragma once
// A picture store over one folder of the persistent data folder: pictures read from it, PNG files
// written into it, HTTP downloads (at most five at once per store) and cloud-storage objects reused while
// their MD5 hash is unchanged. Each user makes its own store for its own folder.
//
// Picture names (element, category and object names from the server) are encoded before they become
// file names: bytes other than letters, digits, "-", "_", space and non-ASCII are written as "%XX", so
// every name stays one file inside the folder and distinct names stay distinct files.
//
// Disk reads and downloads never fail to the caller: they give none (a download's failure is not
// logged). Saves and cloud fetches fail their task.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Render/IRenderer.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/Tasks/AsyncSemaphore.h"
#include "Platform/Tasks/Task.h"
#include "Platform/UI/Sprite.h"
#include "Service/Backend/IHttpTransport.h"

namespace Platform::Firebase {
class CloudStorage;
}

class IconService {
public:
    static constexpr std::string_view PlayerPrefFirebaseStorageKey = "FirebaseStorageCaches";
    static constexpr int MaxDownloads = 5;
    static constexpr std::int64_t MaxCloudObjectBytes = 1048576;
    static constexpr std::size_t MaxDownloadBytes = 8u << 20;

    // Makes a drawable texture of decoded pixels; the renderer's in the game.
    using TextureMaker = std::function<std::shared_ptr<Platform::Texture>(const Platform::ImageData&)>;

    struct Services {
        std::shared_ptr<IHttpTransport> http = {};
        TextureMaker makeTexture = {};                                // empty: textures hold only their size
        std::shared_ptr<Platform::PlayerPrefs> playerPrefs = {};      // for cloud fetches
        std::shared_ptr<Platform::Firebase::CloudStorage> cloud = {}; // for cloud fetches
    };

    IconService(std::filesystem::path iconsFolderPath, Services services);

    // The disk copy of iconName + ".png"; none (and nothing read) when the file is missing.
    Platform::Task<std::shared_ptr<Platform::Sprite>> GetSprite(std::string iconName);
    // A GET of the address, decoded; none on any failure. Waits for one of the five download slots.
    Platform::Task<std::optional<Platform::ImageData>> LoadFromServer(std::string link);
    // Writes the picture as PNG to iconName + extension, replacing a file of that name.
    Platform::Task<> SaveToDisk(std::string iconName, Platform::ImageData texture, std::string extension);
    // None when the file is missing or does not decode.
    Platform::Task<std::shared_ptr<Platform::Sprite>> LoadFromDisk(std::string iconName,
                                                                   std::string extension);
    // The cloud object folder + "/" + path, from disk while its MD5 hash is the remembered one.
    Platform::Task<std::shared_ptr<Platform::Sprite>> LoadFromFirebaseStorage(std::string path,
                                                                              std::string folder);

    // A sprite of the whole picture, pivot lower left.
    std::shared_ptr<Platform::Sprite> MakeSprite(const Platform::ImageData& texture) const;
    // The file a picture name is kept in.
    std::filesystem::path FileOf(std::string_view name, std::string_view extension) const;
    // The file-name form of a picture name (see the header).
    static std::string SafeName(std::string_view name);

    const std::filesystem::path& Folder() const { return _iconsFolderPath; }
    int FreeDownloadSlots() const { return _semaphoreSlim->CurrentCount(); }

private:
    std::filesystem::path _iconsFolderPath;
    // Shared with the downloads in flight: one may end after the service that started it.
    std::shared_ptr<Platform::AsyncSemaphore> _semaphoreSlim =
        std::make_shared<Platform::AsyncSemaphore>(MaxDownloads);
    Services _services;
};
