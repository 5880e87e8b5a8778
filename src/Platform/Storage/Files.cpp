/*
 * Reads, writes and checks files, reporting failure through return values and mostly the log.
 * Whole-file writes go to a temporary file that then replaces the target, while appends go
 * straight to the target. The join functions build a path only from names that cannot step out of
 * the folder.
 */
#include "Platform/Storage/Files.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/Log/Log.h"

namespace Platform::Files {

namespace fs = std::filesystem;

namespace {

// File names from outside may hold anything; keep the log line printable.
std::string Printable(std::string_view name) {
    std::string shown;
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and turn
    // into '?'.
    for (const char c : name)
        shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    return shown;
}

bool IsSingleName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 3 is given explicitly so that the null character is part of the set; without it
    // the view would stop after the backslash.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// A single write may take only part of the data, so this goes on from where it stopped and retries
// when a signal interrupts it.
bool WriteFully(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

template <class Buffer> std::optional<Buffer> ReadAll(const fs::path& path) {
    std::error_code error;
    const auto status = fs::status(path, error);
    // A missing file gives none without a log line, unlike the failures below.
    if (!fs::exists(status)) return std::nullopt;
    if (!fs::is_regular_file(status)) {
        Log::Warning("Cannot read {}: not a regular file", path.string());
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("Cannot read {}: {}", path.string(), std::strerror(errno));
        return std::nullopt;
    }
    Buffer buffer;
    char chunk[64 * 1024];
    // The last read usually comes up short and fails, yet its bytes count. For 100000 bytes the
    // reads give 65536, then 34464 with the stream failed, then 0, which ends the loop. An empty
    // file gives an empty buffer, not none.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        buffer.insert(buffer.end(), chunk, chunk + in.gcount());
    if (in.bad()) {
        Log::Warning("Cannot read {}: read failed", path.string());
        return std::nullopt;
    }
    return buffer;
}

} // namespace

std::optional<std::vector<std::uint8_t>> ReadAllBytes(const fs::path& path) {
    return ReadAll<std::vector<std::uint8_t>>(path);
}

std::optional<std::string> ReadAllText(const fs::path& path) {
    return ReadAll<std::string>(path);
}

// Replaces the file as a whole: until the rename succeeds, the old content stays in place under
// its name.
bool WriteAllBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
    static std::atomic<unsigned> counter{0};
    // Placed beside the target because rename cannot cross file systems. Process id and counter
    // keep concurrent writers apart: the first write of "save.json" by process 42 uses
    // ".save.json.tmp-42-1".
    const fs::path temp = path.parent_path() / ("." + path.filename().string() + ".tmp-" +
                                                std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // O_EXCL makes the open fail if the name exists, so no other file is overwritten.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    // Flushed before the rename, so that after a crash the new name does not point at content that
    // never reached the disk.
    const bool written = WriteFully(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Saved now because close may overwrite errno.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error("Cannot write {}: {}", path.string(),
                   std::strerror(written && closed ? errno : writeError));
        ::unlink(temp.c_str());
        return false;
    }
    // Makes the rename itself durable; the content is already safe either way.
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    // A failure here is ignored, as the file has already been replaced.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool WriteAllText(const fs::path& path, std::string_view text) {
    return WriteAllBytes(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// Adds no newline of its own. A failure partway can leave part of the text in the file.
bool AppendText(const fs::path& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot append to {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    const bool written = WriteFully(fd, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        Log::Error("Cannot append to {}: {}", path.string(), std::strerror(written ? errno : writeError));
        return false;
    }
    return true;
}

// A path that does not exist counts as success, because remove reports no error for it.
bool Delete(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
    if (error) Log::Error("Cannot delete {}: {}", path.string(), error.message());
    return !error;
}

// A failed check, such as one for lack of permission, also gives false.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

std::optional<std::uintmax_t> Length(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return std::nullopt;
    return size;
}

bool CreateDirectories(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // Success is judged by the folder being there, so one that already exists is fine.
    if (error || !fs::is_directory(path, error)) {
        Log::Error("Cannot create the folder {}: {}", path.string(),
                   error ? error.message() : "not a folder");
        return false;
    }
    return true;
}

std::optional<fs::path> SafeJoin(const fs::path& folder, std::string_view name) {
    if (IsSingleName(name)) return folder / fs::path(std::string(name));
    Log::Warning("Refused the file name \"{}\": it is not a single name inside its folder", Printable(name));
    return std::nullopt;
}

// Each part must pass the single-name test: "a/b" is joined, while "/a", "a//b", "a/" and "a/../b"
// are refused.
std::optional<fs::path> SafeJoinRelative(const fs::path& folder, std::string_view relative) {
    fs::path joined = folder;
    std::size_t start = 0;
    while (true) {
        const auto slash = relative.find('/', start);
        const auto part =
            relative.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!IsSingleName(part)) {
            Log::Warning("Refused the file path \"{}\": it would leave its folder or has an empty part",
                         Printable(relative));
            return std::nullopt;
        }
        joined /= fs::path(std::string(part));
        if (slash == std::string_view::npos) return joined;
        // After a trailing slash, start equals the length; substr allows that and gives an empty
        // part, which is refused.
        start = slash + 1;
    }
}

} // namespace Platform::Files
