/*
 * Converts between encoded pictures and tightly packed RGBA pixels by way of SDL surfaces.
 * Decoding wraps the bytes in a read-only SDL stream, lets SDL_image make a surface and copies
 * that into an ImageData. Encoding goes the other way, through a stream that grows a vector, and
 * SavePng writes the finished bytes to disk. Failures are logged where they are found and come
 * back as an empty result or false.
 */
#include "Platform/Render/Png.h"

#include <SDL_image.h>
#include <cstring>
#include <fstream>

#include "Platform/Log/Log.h"
#include "Platform/Render/SdlHandles.h"

namespace Platform {
namespace {

// SDL has no growable memory stream, so encoding writes through this one into a vector.
struct VectorStream {
    std::vector<std::uint8_t>* out = nullptr;
    // May lie past the end after a seek; the next write then fills the gap with zeros.
    std::size_t position = 0;
};

VectorStream& StreamOf(SDL_RWops* rw) {
    return *static_cast<VectorStream*>(rw->hidden.unknown.data1);
}

RwHandle OpenVectorStream(VectorStream& stream) {
    RwHandle rw(SDL_AllocRW());
    if (!rw) return rw;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream is only pointed at, so it must outlive the handle; EncodePng declares it first,
    // so it is destroyed last.
    rw->hidden.unknown.data1 = &stream;
    rw->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(StreamOf(self).out->size()); };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        auto& s = StreamOf(self);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.position)
                                                    : static_cast<Sint64>(s.out->size());
        // SDL_SetError returns -1, which is also how a seek reports failure.
        if (base + offset < 0) return SDL_SetError("Seek before the start of the stream");
        s.position = static_cast<std::size_t>(base + offset);
        return static_cast<Sint64>(s.position);
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto& s = StreamOf(self);
        const std::size_t bytes = size * count;
        // Grows only for bytes past the end: with 100 bytes held, writing 4 at position 98 makes
        // 102, while writing 4 at position 8 overwrites in place.
        if (s.out->size() < s.position + bytes) s.out->resize(s.position + bytes);
        std::memcpy(s.out->data() + s.position, data, bytes);
        s.position += bytes;
        // SDL expects the number of objects written here, not the number of bytes.
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        // The handle's deleter calls SDL_RWclose, so the SDL_RWops has to be freed here; the
        // vector stays with the caller.
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

// A surface that borrows the image's pixels; valid while the image lives and is not resized.
SurfaceHandle BorrowSurface(const ImageData& image) {
    return SurfaceHandle(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()),
                                                            image.width, image.height, 32, image.width * 4,
                                                            SDL_PIXELFORMAT_RGBA32));
}

} // namespace

bool IsWellFormed(const ImageData& image) {
    // The signs are checked first, because a negative size would turn into a huge unsigned one. A
    // 2x3 image needs exactly 24 bytes.
    return image.width > 0 && image.height > 0 &&
           image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

namespace {

// The bytes as a read-only stream; none (logged) when there are none.
RwHandle ReadStream(std::span<const std::uint8_t> bytes, const char* what) {
    if (bytes.empty()) {
        Log::Error("{} decode failed: no data", what);
        return RwHandle();
    }
    // SDL reads the bytes in place, so they must stay alive as long as the stream.
    RwHandle rw(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    if (!rw) Log::Error("{} decode failed: {}", what, SDL_GetError());
    return rw;
}

std::optional<ImageData> ToImageData(const SurfaceHandle& loaded, const char* what) {
    if (!loaded) {
        Log::Error("{} decode failed: {}", what, IMG_GetError());
        return std::nullopt;
    }
    // The loaded surface may have a palette or another channel order; after this, four bytes per
    // pixel can be relied on.
    const SurfaceHandle rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        Log::Error("{} decode failed: {}", what, SDL_GetError());
        return std::nullopt;
    }
    ImageData image{rgba->w, rgba->h, {}};
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    image.rgba.resize(rowBytes * image.height);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    // Copied row by row because a surface's pitch may exceed its row of pixels, while ImageData
    // has no padding.
    for (int row = 0; row < image.height; ++row)
        std::memcpy(image.rgba.data() + row * rowBytes, source + row * rgba->pitch, rowBytes);
    return image;
}

} // namespace

std::optional<ImageData> DecodePng(std::span<const std::uint8_t> bytes) {
    const RwHandle rw = ReadStream(bytes, "PNG");
    if (!rw) return std::nullopt;
    // The test puts the stream back where it was, so loading still starts at the first byte.
    if (!IMG_isPNG(rw.get())) {
        Log::Error("PNG decode failed: the {} bytes are not a PNG", bytes.size());
        return std::nullopt;
    }
    return ToImageData(SurfaceHandle(IMG_LoadPNG_RW(rw.get())), "PNG");
}

std::optional<ImageData> DecodeImage(std::span<const std::uint8_t> bytes) {
    const RwHandle rw = ReadStream(bytes, "Picture");
    if (!rw) return std::nullopt;
    // The 0 leaves closing the stream to the handle; passing 1 would close it twice.
    return ToImageData(SurfaceHandle(IMG_Load_RW(rw.get(), 0)), "Picture");
}

std::vector<std::uint8_t> EncodePng(const ImageData& image) {
    if (!IsWellFormed(image)) {
        Log::Error("PNG encode failed: malformed {}x{} image with {} bytes", image.width, image.height,
                   image.rgba.size());
        return {};
    }
    const SurfaceHandle surface = BorrowSurface(image);
    std::vector<std::uint8_t> bytes;
    VectorStream stream{&bytes};
    const RwHandle rw = OpenVectorStream(stream);
    if (!surface || !rw || IMG_SavePNG_RW(surface.get(), rw.get(), 0) != 0) {
        Log::Error("PNG encode failed: {}", IMG_GetError());
        return {};
    }
    return bytes;
}

bool SavePng(const ImageData& image, const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last bytes, so the one test below covers failures in opening, writing
    // and flushing.
    file.close();
    if (!file) {
        Log::Error("Cannot write PNG file {}", path.string());
        return false;
    }
    return true;
}

} // namespace Platform
