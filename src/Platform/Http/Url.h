#pragma once
// Text helpers for building request addresses.
#include <string>
#include <string_view>

namespace Platform::Url {

// For a path segment or a query value: UTF-8 bytes other than the RFC 3986 unreserved characters
// (letters, digits, - _ . ~) become %XX with upper-case hex ("a b,c" -> "a%20b%2Cc").
std::string EncodeComponent(std::string_view text);

// For a path segment: EncodeComponent, except that the dot segments "." and ".." become "%2E" and
// "%2E%2E", so that no client or server takes them for the current or the parent folder.
std::string EncodeSegment(std::string_view text);

// For form-encoded query values as the backend reads them: a blank becomes "+", letters, digits and
// ! ( ) * - . _ stay, every other byte becomes %xx with lower-case hex ("12:30 x" -> "12%3a30+x").
std::string EncodeForm(std::string_view text);

// The path of an address, from the first "/" after the host up to the query or fragment; "/" when
// the address has none. Text without a scheme is taken as a path already.
std::string_view Path(std::string_view url);

} // namespace Platform::Url
