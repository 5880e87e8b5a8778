#pragma once
// Writes small WAV files (16-bit mono PCM sine tones) so tests need no binary clips in the tree.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace TestSupport {

inline std::string SineWav(double seconds, double frequency = 440, int sampleRate = 22050) {
    const auto samples = static_cast<std::uint32_t>(std::lround(seconds * sampleRate));
    const std::uint32_t dataBytes = samples * 2;
    std::string wav;
    wav.reserve(44 + dataBytes);
    const auto put = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wav += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    wav += "RIFF";
    put(36 + dataBytes, 4);
    wav += "WAVEfmt ";
    put(16, 4); // format chunk size
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(static_cast<std::uint32_t>(sampleRate), 4);
    put(static_cast<std::uint32_t>(sampleRate) * 2, 4); // bytes per second
    put(2, 2);                                          // bytes per frame
    put(16, 2);                                         // bits per sample
    wav += "data";
    put(dataBytes, 4);
    constexpr double Pi = 3.14159265358979323846;
    for (std::uint32_t i = 0; i < samples; ++i) {
        const auto value =
            static_cast<std::int16_t>(std::lround(8000 * std::sin(2 * Pi * frequency * i / sampleRate)));
        put(static_cast<std::uint16_t>(value), 2);
    }
    return wav;
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

inline void WriteSineWav(const std::filesystem::path& file, double seconds) {
    WriteFile(file, SineWav(seconds));
}

} // namespace TestSupport
