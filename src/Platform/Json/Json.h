#pragma once
// JSON for wire records and stored records, over nlohmann-json. A record lists its members once:
//
//     struct SkuDto {
//         std::optional<std::string> sku_id;
//         int amount = 0;
//         template <class Self, class Field> static void Fields(Self& self, Field&& field) {
//             field("sku_id", self.sku_id);
//             field("amount", self.amount);
//         }
//     };
//
// Writing puts every member in that order, nulls included, as compact text. Reading matches a name
// exactly, else without regard to case; an absent member keeps its default, an unknown one is ignored,
// and a member of the wrong type is logged and keeps its default. Malformed text is an error value.
// ReadStrict and FromValueStrict fail instead, naming the first member of the wrong type or whose date,
// time span or enumeration name does not parse.
//
// An enumeration is written as its number. One that specializes EnumNames is also read by its member
// names, matched without regard to case; a number that names no member is kept as it is.
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/Time/DateTime.h"

namespace Platform::Json {

// Keeps members in insertion order, so records come out in declaration order.
using Value = nlohmann::ordered_json;

// A value, or the reason there is none.
template <class T> class Result {
public:
    static Result Success(T value) {
        Result r;
        r._value.emplace(std::move(value));
        return r;
    }
    static Result Failure(std::string error) {
        Result r;
        r._error = std::move(error);
        return r;
    }
    bool Ok() const { return _value.has_value(); }
    explicit operator bool() const { return Ok(); }
    const T& Get() const& { return *_value; }
    T& Get() & { return *_value; }
    T&& Get() && { return std::move(*_value); }
    const T& operator*() const& { return *_value; }
    const T* operator->() const { return &*_value; }
    const std::string& Error() const { return _error; }

private:
    std::optional<T> _value;
    std::string _error;
};

// Where a member sits in the document, for the log; built on the stack as reading descends.
struct Path {
    const Path* parent = nullptr;
    std::string_view name;
    std::optional<std::size_t> index;
    std::string ToString() const;
};

// Malformed text, and documents nested deeper than MaxDepth, are failures.
inline constexpr int MaxDepth = 256;
Result<Value> Parse(std::string_view text);
// Copying or writing a value recurses once per level, so a hostile document could exhaust the stack
// after parsing; readers that parse outside text themselves refuse it first when this is true.
bool NestedTooDeeply(std::string_view text);
// Compact text; invalid UTF-8 in strings is replaced rather than failing the write.
std::string Dump(const Value& value);

// Looks a member up by exact name, else without regard to case; null when absent or not an object.
const Value* FindMember(const Value& object, std::string_view name);
// Logs a member whose JSON type does not fit (the member keeps its default) and answers false; while a
// strict read runs it throws StrictReadError instead.
bool WrongType(const Path& path, std::string_view expected, const Value& got);
// The same for a text that does not parse as the member's kind (a date, a time span, a name).
bool Unreadable(const Path& path, std::string_view expected, const std::string& text);

struct StrictReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Makes WrongType and Unreadable throw on this thread while it lives.
class StrictScope {
public:
    StrictScope();
    ~StrictScope();
    StrictScope(const StrictScope&) = delete;
    StrictScope& operator=(const StrictScope&) = delete;
    static bool Active();
};

// A member that holds a JSON object either as itself or as a text with the object's JSON: the text
// parsed, any other value as it is. Malformed text is a failure.
Result<Value> Embedded(const Value& value);

// The member names of an enumeration, for reading by name:
//   template <> struct EnumNames<CtaType> {
//       static constexpr std::pair<CtaType, std::string_view> members[] = {{CtaType::Link, "Link"}, ...};
//   };
template <class T> struct EnumNames;
template <class T>
concept NamedEnum = requires {
    EnumNames<T>::members;
};
bool NameMatches(std::string_view name, std::string_view text);

template <class T>
concept Record = std::is_class_v<T> && requires(T& mutableRecord, const T& constRecord) {
    T::Fields(mutableRecord, [](const char*, auto&) {});
    T::Fields(constRecord, [](const char*, const auto&) {});
};

// How each C++ type maps to JSON. Read returns false when the JSON type does not fit (already logged);
// the target is then left as it was.
template <class T, class = void> struct Codec;

template <class T> Value ToValue(const T& value) {
    return Codec<T>::Write(value);
}

// Reads into an existing object, keeping what the document does not mention.
template <class T> bool ReadInto(const Value& json, T& target, const Path& path = {}) {
    return Codec<T>::Read(json, target, path);
}

template <class T> T FromValue(const Value& json, const Path& path = {}) {
    T value{};
    ReadInto(json, value, path);
    return value;
}

template <class T> std::string Write(const T& value) {
    return Dump(ToValue(value));
}

// Malformed text, or a document whose top level has the wrong type, is a failure; problems further down
// are logged and leave defaults.
template <class T> Result<T> Read(std::string_view text) {
    auto parsed = Parse(text);
    if (!parsed) return Result<T>::Failure(parsed.Error());
    T value{};
    if (!ReadInto(*parsed, value))
        return Result<T>::Failure(std::string("unexpected top-level JSON ") + parsed->type_name());
    return Result<T>::Success(std::move(value));
}

// Any member of the wrong type, or whose date, time span or enumeration name does not parse, is a
// failure that names it; nothing is logged.
template <class T> Result<T> FromValueStrict(const Value& json) {
    const StrictScope strict;
    try {
        T value{};
        ReadInto(json, value);
        return Result<T>::Success(std::move(value));
    } catch (const StrictReadError& e) {
        return Result<T>::Failure(e.what());
    }
}
template <class T> Result<T> ReadStrict(std::string_view text) {
    auto parsed = Parse(text);
    if (!parsed) return Result<T>::Failure(parsed.Error());
    return FromValueStrict<T>(*parsed);
}

// ---- codecs ----

template <> struct Codec<bool> {
    static Value Write(bool v) { return v; }
    static bool Read(const Value& j, bool& out, const Path& path) {
        if (!j.is_boolean()) return WrongType(path, "a boolean", j);
        out = j.get<bool>();
        return true;
    }
};

template <std::integral T> struct Codec<T, std::enable_if_t<!std::is_same_v<T, bool>>> {
    static Value Write(T v) { return v; }
    static bool Read(const Value& j, T& out, const Path& path) {
        if (j.is_number_unsigned()) return Assign(j.get<std::uint64_t>(), out, path, j);
        if (j.is_number_integer()) return Assign(j.get<std::int64_t>(), out, path, j);
        if (j.is_number_float()) {
            const double d = j.get<double>();
            // A whole number written with a fraction part, such as 5.0, still counts.
            if (d > -9.2e18 && d < 9.2e18 && d == static_cast<double>(static_cast<std::int64_t>(d)))
                return Assign(static_cast<std::int64_t>(d), out, path, j);
        }
        return WrongType(path, "an integer", j);
    }
    template <class N> static bool Assign(N n, T& out, const Path& path, const Value& j) {
        if (!std::in_range<T>(n)) return WrongType(path, "an integer in range", j);
        out = static_cast<T>(n);
        return true;
    }
};

template <std::floating_point T> struct Codec<T> {
    static Value Write(T v) {
        if constexpr (std::is_same_v<T, float>) {
            // The shortest text of the float, so 0.1f goes out as 0.1 and not as its double widening.
            char buffer[32];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
            return std::strtod(std::string(buffer, end).c_str(), nullptr);
        } else {
            return v;
        }
    }
    static bool Read(const Value& j, T& out, const Path& path) {
        if (!j.is_number()) return WrongType(path, "a number", j);
        const double d = j.get<double>();
        // Beyond the type's range the conversion is undefined; such a number is refused like an integer.
        if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<T>::max())))
            return WrongType(path, "a number in range", j);
        out = static_cast<T>(d);
        return true;
    }
};

template <class T> struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using Underlying = std::underlying_type_t<T>;
    static Value Write(T v) { return static_cast<Underlying>(v); }
    static bool Read(const Value& j, T& out, const Path& path) {
        if constexpr (NamedEnum<T>) {
            if (j.is_string()) {
                const auto& text = j.get_ref<const std::string&>();
                for (const auto& [member, name] : EnumNames<T>::members)
                    if (NameMatches(name, text)) {
                        out = member;
                        return true;
                    }
                return Unreadable(path, "a member name", text);
            }
        }
        Underlying n{};
        if (!Codec<Underlying>::Read(j, n, path)) return false;
        out = static_cast<T>(n);
        return true;
    }
};

template <> struct Codec<std::string> {
    static Value Write(const std::string& v) { return v; }
    static bool Read(const Value& j, std::string& out, const Path& path) {
        if (!j.is_string()) return WrongType(path, "a string", j);
        out = j.get_ref<const std::string&>();
        return true;
    }
};

// Any JSON value, held as received and written back unchanged.
template <> struct Codec<Value> {
    static Value Write(const Value& v) { return v; }
    static bool Read(const Value& j, Value& out, const Path&) {
        out = j;
        return true;
    }
};

template <> struct Codec<DateTime> {
    static Value Write(const DateTime& v) { return v.ToIsoString(); }
    static bool Read(const Value& j, DateTime& out, const Path& path);
};

// A text without an offset is taken in local time.
template <> struct Codec<DateTimeOffset> {
    static Value Write(const DateTimeOffset& v) { return v.ToIsoString(); }
    static bool Read(const Value& j, DateTimeOffset& out, const Path& path);
};

template <> struct Codec<Ticks> {
    static Value Write(const Ticks& v);
    static bool Read(const Value& j, Ticks& out, const Path& path);
};

template <class T> struct Codec<std::optional<T>> {
    static Value Write(const std::optional<T>& v) { return v ? Codec<T>::Write(*v) : Value(nullptr); }
    static bool Read(const Value& j, std::optional<T>& out, const Path& path) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        T value{};
        if (!Codec<T>::Read(j, value, path)) return false;
        out = std::move(value);
        return true;
    }
};

template <class T> struct Codec<std::vector<T>> {
    static Value Write(const std::vector<T>& v) {
        Value array = Value::array();
        for (const auto& item : v)
            array.push_back(Codec<T>::Write(item));
        return array;
    }
    // An item of the wrong type stays at its default, so positions keep matching parallel arrays.
    static bool Read(const Value& j, std::vector<T>& out, const Path& path) {
        if (!j.is_array()) return WrongType(path, "an array", j);
        std::vector<T> items;
        items.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            T item{}; // not a reference into the vector: std::vector<bool> has none
            Codec<T>::Read(j[i], item, Path{&path, {}, i});
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
};

template <class Map> struct MapCodec {
    using Mapped = typename Map::mapped_type;
    static Value Write(const Map& v) {
        Value object = Value::object();
        for (const auto& [key, item] : v)
            object[key] = Codec<Mapped>::Write(item);
        return object;
    }
    static bool Read(const Value& j, Map& out, const Path& path) {
        if (!j.is_object()) return WrongType(path, "an object", j);
        Map items;
        for (const auto& [key, item] : j.items()) {
            Mapped value{};
            Codec<Mapped>::Read(item, value, Path{&path, key, std::nullopt});
            items.insert_or_assign(key, std::move(value));
        }
        out = std::move(items);
        return true;
    }
};
template <class T> struct Codec<std::map<std::string, T>> : MapCodec<std::map<std::string, T>> {};
template <class T>
struct Codec<std::unordered_map<std::string, T>> : MapCodec<std::unordered_map<std::string, T>> {};

template <Record T> struct Codec<T> {
    static Value Write(const T& record) {
        Value object = Value::object();
        T::Fields(record, [&](const char* name, const auto& member) {
            object[name] = Codec<std::remove_cvref_t<decltype(member)>>::Write(member);
        });
        return object;
    }
    static bool Read(const Value& j, T& record, const Path& path) {
        if (!j.is_object()) return WrongType(path, "an object", j);
        T::Fields(record, [&](const char* name, auto& member) {
            if (const Value* found = FindMember(j, name))
                Codec<std::remove_cvref_t<decltype(member)>>::Read(*found, member,
                                                                   Path{&path, name, std::nullopt});
        });
        return true;
    }
};

} // namespace Platform::Json
