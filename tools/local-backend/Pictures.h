#pragma once
// The pictures the local backend makes for its element and category addresses: a player tells the
// elements apart by colour and two letters, and the categories by a glyph.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Local {

// The two letters an element's picture shows: the first letters of its first two words, or the
// first two letters of a one-word name, upper case; letters and digits only.
std::string PictureLetters(std::string_view name);
// A 128x128 PNG: a disc in a colour taken from the name, with PictureLetters on it.
std::vector<std::uint8_t> ElementPicture(std::string_view name);
// A 128x128 PNG: a glyph (circle, triangle, diamond, star, ...) picked and coloured by the name.
std::vector<std::uint8_t> CategoryPicture(std::string_view name);

} // namespace Local
