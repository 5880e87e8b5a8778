#pragma once
// PNG pictures to and from ImageData, for downloaded pictures, assets and screenshots; downloaded
// pictures of other formats are read too.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "Platform/Render/IRenderer.h"

namespace Platform {

// None, with the reason in the log, when the bytes are not a readable PNG.
std::optional<ImageData> DecodePng(std::span<const std::uint8_t> bytes);
// Any format SDL_image reads (PNG, JPEG, WebP, BMP, ...); none, with the reason in the log, otherwise.
std::optional<ImageData> DecodeImage(std::span<const std::uint8_t> bytes);
// Empty, with the reason in the log, when the image is malformed.
std::vector<std::uint8_t> EncodePng(const ImageData& image);
// Writes the file, replacing an existing one; false with the reason in the log on failure.
bool SavePng(const ImageData& image, const std::filesystem::path& path);

// Width, height and pixel count agree.
bool IsWellFormed(const ImageData& image);

} // namespace Platform
