/*
 * Escapes text for use in URLs and form bodies, and cuts the path out of a URL. The encoders work
 * byte by byte, so a UTF-8 character of two bytes becomes two escapes.
 */
#include "Platform/Http/Url.h"

namespace Platform::Url {

namespace {

bool IsAlphaNumeric(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The byte must be unsigned for the shift to give an index from 0 to 15: 0xC3 gives digits 12 and
// 3, so "%C3".
void AppendEscaped(std::string& out, unsigned char c, const char* digits) {
    out += '%';
    out += digits[c >> 4];
    out += digits[c & 0x0F];
}

} // namespace

std::string EncodeComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsAlphaNumeric(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += ch;
        } else {
            AppendEscaped(out, c, "0123456789ABCDEF");
        }
    }
    return out;
}

std::string EncodeSegment(std::string_view text) {
    // EncodeComponent leaves dots alone, and these two segments would read as steps within the
    // path.
    if (text == ".") return "%2E";
    if (text == "..") return "%2E%2E";
    return EncodeComponent(text);
}

// Differs from EncodeComponent in its details: "a b~" becomes "a+b%7e" here and "a%20b~" there.
std::string EncodeForm(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ') {
            out += '+';
        } else if (IsAlphaNumeric(c) || c == '!' || c == '(' || c == ')' || c == '*' || c == '-' ||
                   c == '.' || c == '_') {
            out += ch;
        } else {
            AppendEscaped(out, c, "0123456789abcdef");
        }
    }
    return out;
}

std::string_view Path(std::string_view url) {
    std::size_t start = 0;
    if (const auto scheme = url.find("://"); scheme != std::string_view::npos) {
        const auto afterAuthority = url.find_first_of("/?#", scheme + 3);
        if (afterAuthority == std::string_view::npos || url[afterAuthority] != '/') return "/";
        start = afterAuthority;
    }
    const auto end = url.find_first_of("?#", start);
    return url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

} // namespace Platform::Url
