/*
 * Converts between text and JSON values, handing parse errors back as failure results, and holds
 * the codec code that needs no template. Text is scanned for depth before the parser sees it. A
 * codec that meets a misfit ends in WrongType or Unreadable, which log and answer false or, while
 * this thread's count of strict scopes is above zero, throw. The date and time-span readers assign
 * their target only after the text has parsed.
 */
#include "Platform/Json/Json.h"

#include <cctype>
#include <fmt/format.h>

#include "Platform/Log/Log.h"
#include "Platform/Time/TimeSpan.h"

namespace Platform::Json {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values other than EOF, hence the casts to unsigned char
    // for bytes above 127.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

// One pass over the raw text that counts open brackets outside strings. Whether brackets pair up
// is left to the parser. With MaxDepth 256, 256 nested arrays pass and the 257th "[" answers true
// at once.
bool NestedTooDeeply(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The byte after a backslash is skipped, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > MaxDepth) return true;
        } else if (c == ']' || c == '}')
            --depth;
    }
    return false;
}

std::string Path::ToString() const {
    // The parent's text comes first: "items", then index 2, then "name" gives "items[2].name". A
    // root without name or index gives an empty text.
    std::string text = parent ? parent->ToString() : std::string();
    if (index) return text + "[" + std::to_string(*index) + "]";
    if (name.empty()) return text;
    return text.empty() ? std::string(name) : text + "." + std::string(name);
}

Result<Value> Parse(std::string_view text) {
    if (NestedTooDeeply(text))
        return Result<Value>::Failure("JSON nested deeper than " + std::to_string(MaxDepth));
    try {
        return Result<Value>::Success(Value::parse(text.begin(), text.end()));
    } catch (const Value::exception& e) {
        return Result<Value>::Failure(e.what());
    }
}

std::string Dump(const Value& value) {
    // An indent of -1 keeps the output on one line; the default error handler would throw on
    // invalid UTF-8.
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

const Value* FindMember(const Value& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    // The exact pass runs over all members first, so "id" in {"ID":1,"id":2} finds 2 although "ID"
    // stands earlier. The pointer leads into object and must not outlive it.
    for (const auto& [key, item] : object.items())
        if (key == name) return &item;
    for (const auto& [key, item] : object.items())
        if (EqualsIgnoringCase(key, name)) return &item;
    return nullptr;
}

namespace {
// A count rather than a flag, so that the end of an inner scope leaves an outer one in force.
thread_local int strictReads = 0;
} // namespace

StrictScope::StrictScope() {
    ++strictReads;
}
StrictScope::~StrictScope() {
    --strictReads;
}
bool StrictScope::Active() {
    return strictReads > 0;
}

bool NameMatches(std::string_view name, std::string_view text) {
    return EqualsIgnoringCase(name, text);
}

Result<Value> Embedded(const Value& value) {
    // Only one layer is unwrapped: a text whose JSON is itself a string comes back as that string.
    if (!value.is_string()) return Result<Value>::Success(value);
    return Parse(value.get_ref<const std::string&>());
}

bool WrongType(const Path& path, std::string_view expected, const Value& got) {
    const std::string where = path.ToString();
    if (StrictScope::Active())
        throw StrictReadError(fmt::format("member '{}' should be {} but is {}",
                                          where.empty() ? "(top)" : where, expected, got.type_name()));
    Log::Warning("JSON member '{}' should be {} but is {}; keeping its default",
                 where.empty() ? "(top)" : where, expected, got.type_name());
    return false;
}

bool Unreadable(const Path& path, std::string_view expected, const std::string& text) {
    if (StrictScope::Active())
        throw StrictReadError(
            fmt::format("member '{}' should be {} but is \"{}\"", path.ToString(), expected, text));
    Log::Warning("JSON member '{}' should be {} but is \"{}\"; keeping its default", path.ToString(),
                 expected, text);
    return false;
}

bool Codec<DateTime>::Read(const Value& j, DateTime& out, const Path& path) {
    if (!j.is_string()) return WrongType(path, "an ISO 8601 date-time text", j);
    const auto parsed = DateTime::Parse(j.get_ref<const std::string&>());
    if (!parsed) return Unreadable(path, "an ISO 8601 date-time text", j.get_ref<const std::string&>());
    out = *parsed;
    return true;
}

bool Codec<DateTimeOffset>::Read(const Value& j, DateTimeOffset& out, const Path& path) {
    if (!j.is_string()) return WrongType(path, "an ISO 8601 date-time text", j);
    const auto parsed = DateTimeOffset::Parse(j.get_ref<const std::string&>());
    if (!parsed) return Unreadable(path, "an ISO 8601 date-time text", j.get_ref<const std::string&>());
    out = *parsed;
    return true;
}

Value Codec<Ticks>::Write(const Ticks& v) {
    return FormatTimeSpan(v);
}

bool Codec<Ticks>::Read(const Value& j, Ticks& out, const Path& path) {
    if (!j.is_string()) return WrongType(path, "a time-span text", j);
    const auto parsed = ParseTimeSpan(j.get_ref<const std::string&>());
    if (!parsed) return Unreadable(path, "a time-span text", j.get_ref<const std::string&>());
    out = *parsed;
    return true;
}

} // namespace Platform::Json
