#pragma once
// Stand-in for cloud storage: objects are downloaded over HTTP from a configured base address
// (base + the object path, each segment URL-encoded). Metadata comes from a HEAD answer: size from
// Content-Length, MD5 from Content-MD5 (base64) or, when the server sends none, from the bytes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Http/HttpClient.h"
#include "Platform/Tasks/Task.h"

namespace Platform::Firebase {

struct StorageMetadata {
    std::string Path;
    std::string Md5Hash; // base64 of the MD5 digest, as the hosted service reports it
    std::int64_t SizeBytes = 0;
};

class CloudStorage;

class StorageReference {
public:
    StorageReference(CloudStorage& storage, std::string path) : _storage(&storage), _path(std::move(path)) {}
    const std::string& Path() const { return _path; }
    // Throw std::runtime_error on a transport failure or an unsuccessful status.
    Task<StorageMetadata> GetMetadataAsync() const;
    Task<std::vector<std::uint8_t>> GetBytesAsync(std::int64_t maxDownloadSizeBytes) const;

private:
    CloudStorage* _storage;
    std::string _path;
};

class CloudStorage {
public:
    CloudStorage(std::shared_ptr<HttpClient> http, std::string baseUrl)
        : _http(std::move(http)), _baseUrl(std::move(baseUrl)) {}

    StorageReference GetReference(std::string path) { return {*this, std::move(path)}; }
    std::string UrlOf(const std::string& path) const;
    HttpClient& Http() { return *_http; }

    // Test surface.
    void SetBaseUrl(std::string baseUrl) { _baseUrl = std::move(baseUrl); }

private:
    std::shared_ptr<HttpClient> _http;
    std::string _baseUrl;
};

// Base64 of the MD5 digest of some bytes.
std::string Md5Base64(const std::vector<std::uint8_t>& bytes);

} // namespace Platform::Firebase
