/*
 * Changes the case of UTF-8 text by decoding it to code points, mapping each one and encoding it
 * again. ASCII follows fixed arithmetic, while other letters go through a wide-character locale
 * facet when one can be loaded. Title casing collects a word first, because its spelling as a
 * whole decides how its letters are treated. The lookup helpers work directly on bytes while the
 * text is plain ASCII and fall back to full lowering otherwise.
 */
#include "Platform/Text/TextInfo.h"

#include <locale>
#include <optional>
#include <vector>

namespace Platform::TextInfo {

namespace {

// The Unicode case tables, when the system has a UTF-8 locale; ASCII rules otherwise.
const std::ctype<wchar_t>* UnicodeCase() {
    // Initialised on the first call and kept for the life of the program, which also keeps the
    // returned facet pointer valid. The std::locale constructor throws for a name the system does
    // not know, so the loop moves on to the next one.
    static const std::optional<std::locale> locale = []() -> std::optional<std::locale> {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
            try {
                return std::locale(name);
            } catch (const std::exception&) {
            }
        }
        return std::nullopt;
    }();
    return locale ? &std::use_facet<std::ctype<wchar_t>>(*locale) : nullptr;
}

// Maps one code point to exactly one, so a letter whose capital form needs two characters cannot
// expand.
char32_t Upper(char32_t c) {
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
    const auto* facet = UnicodeCase();
    return facet ? static_cast<char32_t>(facet->toupper(static_cast<wchar_t>(c))) : c;
}

char32_t Lower(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
    const auto* facet = UnicodeCase();
    return facet ? static_cast<char32_t>(facet->tolower(static_cast<wchar_t>(c))) : c;
}

bool IsWordCharacter(char32_t c) {
    if (c == '\'') return true;
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    const auto* facet = UnicodeCase();
    // Without tables every non-ASCII character counts as part of a word, so an accented letter
    // does not split the word around it.
    return facet ? facet->is(std::ctype_base::alnum, static_cast<wchar_t>(c)) : true;
}

// One code point, or none for a malformed sequence (whose first byte is then kept as it is).
std::optional<char32_t> Decode(std::string_view text, std::size_t& i) {
    // Advances i only on success. After an empty result the caller must consume a byte itself, or
    // its loop would never end.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char first = byte(i);
    if (first < 0x80) return char32_t(text[i++]);
    const int length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    // The mask strips the length bits from the lead byte. For 0xC3 0xA9, length is 2 and the mask
    // 0x1F, leaving 3; the next byte adds 0x29, giving 0xE9.
    char32_t c = first & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return c;
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendWord(const std::vector<char32_t>& word, std::string& out) {
    // Needs at least one capital and no small letter; digits and apostrophes decide nothing.
    // "NASA" and "2ND" stay as they are, while "mcDONALD" becomes "Mcdonald".
    bool allCapitals = false;
    for (const char32_t c : word) {
        if (Lower(c) != c) allCapitals = true;
        if (Upper(c) != c) {
            allCapitals = false;
            break;
        }
    }
    bool first = true;
    for (const char32_t c : word) {
        // The first character uses up the capital even when it is not a letter, so "2nd" stays
        // "2nd".
        Encode(allCapitals ? c : first ? Upper(c) : Lower(c), out);
        first = false;
    }
}

} // namespace

namespace {

template <class Map> std::string MapLetters(std::string_view text, Map map) {
    std::string out;
    // Only an estimate, since a mapped letter may take more or fewer bytes than the original.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const auto c = Decode(text, i)) {
            Encode(map(*c), out);
        } else {
            out += text[i++];
        }
    }
    return out;
}

} // namespace

std::string ToUpper(std::string_view text) {
    return MapLetters(text, Upper);
}

std::string ToTitleCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::vector<char32_t> word;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const auto c = Decode(text, i);
        if (c && IsWordCharacter(*c)) {
            word.push_back(*c);
            continue;
        }
        // Any separator or malformed byte ends the word. Between consecutive separators the word
        // is empty and nothing is appended.
        AppendWord(word, out);
        word.clear();
        if (c) {
            out.append(text.substr(start, i - start));
        } else {
            out += text[i++];
        }
    }
    // Text that ends inside a word has no separator to flush it.
    AppendWord(word, out);
    return out;
}

std::string ToLower(std::string_view text) {
    return MapLetters(text, Lower);
}

void AppendLower(std::string_view text, std::string& out) {
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0x80) != 0) {
            out += ToLower(text);
            return;
        }
    // Marks where the new text begins, so what out already held keeps its case.
    const std::size_t at = out.size();
    out.append(text);
    for (std::size_t i = at; i < out.size(); ++i)
        if (static_cast<unsigned>(static_cast<unsigned char>(out[i]) - 'A') < 26u) out[i] += 'a' - 'A';
}

bool ContainsLowered(std::string_view text, std::string_view lowerPart) {
    if (lowerPart.empty()) return true;
    // This comes before the size check because lowering non-ASCII letters can change the byte
    // length.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0x80) != 0)
            return ToLower(text).find(lowerPart) != std::string::npos;
    // Keeps the subtraction below from wrapping around.
    if (lowerPart.size() > text.size()) return false;
    const auto lower = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // One comparison covers both ends of the range: a byte below 'A' goes negative and becomes
        // a huge unsigned value.
        return static_cast<unsigned>(byte - 'A') < 26u ? static_cast<char>(byte + ('a' - 'A')) : c;
    };
    // The last start at which the part still fits: 5 bytes of text and a part of 3 give 2, so
    // text[i + j] stays in range.
    const std::size_t last = text.size() - lowerPart.size();
    for (std::size_t i = 0; i <= last; ++i) {
        if (lower(text[i]) != lowerPart[0]) continue;
        std::size_t j = 1;
        while (j < lowerPart.size() && lower(text[i + j]) == lowerPart[j])
            ++j;
        if (j == lowerPart.size()) return true;
    }
    return false;
}

} // namespace Platform::TextInfo
