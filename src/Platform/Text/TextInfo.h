#pragma once
// Case rules of text: title case as the game shows names and achievement titles, lower case for
// lookups that ignore case.
#include <string>
#include <string_view>

namespace Platform::TextInfo {

// The first letter of every word in upper case and the others in lower case, except words written
// wholly in capitals, which stay as they are. Words are runs of letters, digits and apostrophes.
// UTF-8 throughout; letters beyond ASCII change case where the system's Unicode tables allow.
std::string ToTitleCase(std::string_view text);
// Every letter in lower (upper) case, with the same Unicode rules; bytes that are not UTF-8 stay as
// they are.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
// Appends ToLower(text) to out; text in plain ASCII is lowered without a copy of its own.
void AppendLower(std::string_view text, std::string& out);
// Whether `text`, lower-cased as ToLower does, contains `lowerPart` (already in lower case; an empty
// part is in every text). Text in plain ASCII is compared in place, without a copy.
bool ContainsLowered(std::string_view text, std::string_view lowerPart);

} // namespace Platform::TextInfo
