#pragma once
// Counting and cutting UTF-8 text by code points, for carets and character limits.
#include <cstddef>
#include <string_view>

namespace Platform::Utf8 {

inline bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

inline std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if (!IsContinuation(c)) ++count;
    return count;
}

// The byte offset of the code point at the given index (the size when past the end).
inline std::size_t ByteOffset(std::string_view text, std::size_t codePoint) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i])) continue;
        if (seen == codePoint) return i;
        ++seen;
    }
    return text.size();
}

} // namespace Platform::Utf8
