/*
 * Maps object paths to addresses under the base and fetches metadata or bytes over HTTP, turning
 * transport failures and unsuccessful statuses into exceptions. Metadata costs one HEAD request
 * when the server sends an MD5, and a full download otherwise.
 */
#include "Platform/Firebase/CloudStorage.h"

#include <charconv>
#include <openssl/evp.h>
#include <stdexcept>

#include "Platform/Http/Url.h"

namespace Platform::Firebase {

namespace {

HttpRequest Request(HttpMethod method, std::string url, std::int64_t maxSize = 0) {
    HttpRequest request;
    request.method = method;
    request.url = std::move(url);
    // Zero or a negative size leaves the request's own default limit in place.
    if (maxSize > 0) request.maxResponseBytes = static_cast<std::size_t>(maxSize);
    return request;
}

void ThrowIfFailed(const HttpResponse& response, const std::string& path) {
    // Transport failures come first, as they carry an error text to report instead of a status.
    if (response.IsTransportFailure())
        throw std::runtime_error("Storage download of " + path + " failed: " + *response.transportError);
    if (!response.IsSuccessStatus())
        throw std::runtime_error("Storage object " + path + " answered " + std::to_string(response.status));
}

} // namespace

std::string Md5Base64(const std::vector<std::uint8_t>& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    // Base64 turns every 3 bytes, or a remainder, into 4 characters, plus one for the terminating
    // zero. The 16 bytes of an MD5 give 24 characters, and the returned length excludes the zero.
    unsigned char encoded[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
    const int written = EVP_EncodeBlock(encoded, digest, static_cast<int>(length));
    return {reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(written)};
}

std::string CloudStorage::UrlOf(const std::string& path) const {
    std::string url = _baseUrl;
    if (!url.empty() && url.back() != '/') url += '/';
    std::size_t start = 0;
    // Slashes stay separators while the text between them is encoded. Using <= lets a path ending
    // in a slash yield one last empty segment: "a/b/" gives "a", "b" and "", so the final slash is
    // kept.
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const auto end = slash == std::string::npos ? path.size() : slash;
        const auto segment = std::string_view(path).substr(start, end - start);
        // Dot segments would climb above the storage base once the address is resolved.
        url += Url::EncodeSegment(segment);
        if (slash == std::string::npos) break;
        url += '/';
        start = slash + 1;
    }
    return url;
}

Task<StorageMetadata> StorageReference::GetMetadataAsync() const {
    // Members are copied before the first co_await, because the reference may be a temporary that
    // is gone on resumption. The CloudStorage itself must outlive the task.
    CloudStorage* storage = _storage;
    const std::string path = _path;
    HttpRequest headRequest = Request(HttpMethod::Head, storage->UrlOf(path));
    auto head = co_await storage->Http().Send(std::move(headRequest));
    ThrowIfFailed(head, path);
    StorageMetadata metadata{path, {}, 0};
    // A length that does not parse leaves the size at 0.
    if (auto length = head.Header("Content-Length"))
        std::from_chars(length->data(), length->data() + length->size(), metadata.SizeBytes);
    if (auto md5 = head.Header("Content-MD5")) {
        metadata.Md5Hash = std::string(*md5);
        co_return metadata;
    }
    // Without an MD5 header the whole object is downloaded, with no size limit set here, and the
    // size is then taken from the bytes received.
    HttpRequest getRequest = Request(HttpMethod::Get, storage->UrlOf(path));
    auto get = co_await storage->Http().Send(std::move(getRequest));
    ThrowIfFailed(get, path);
    const std::vector<std::uint8_t> bytes(get.body.begin(), get.body.end());
    metadata.Md5Hash = Md5Base64(bytes);
    metadata.SizeBytes = static_cast<std::int64_t>(bytes.size());
    co_return metadata;
}

Task<std::vector<std::uint8_t>> StorageReference::GetBytesAsync(std::int64_t maxDownloadSizeBytes) const {
    // Copied before suspending, for the same reason as in GetMetadataAsync.
    CloudStorage* storage = _storage;
    const std::string path = _path;
    HttpRequest request = Request(HttpMethod::Get, storage->UrlOf(path), maxDownloadSizeBytes);
    auto response = co_await storage->Http().Send(std::move(request));
    ThrowIfFailed(response, path);
    co_return std::vector<std::uint8_t>(response.body.begin(), response.body.end());
}

} // namespace Platform::Firebase
