/*
 * Checks the JSON layer that reads and writes records through their static Fields functions: a
 * record is turned into text, or text into a record, and the result, the error or the log is
 * compared. Two readers are contrasted. Read logs a member that does not fit and keeps its
 * default, while ReadStrict gives up with an error naming that member. The records declared
 * between the tests supply the member types, and LogCapture shows what was logged while it is
 * alive.
 */
#include <gtest/gtest.h>

#include "Platform/Json/Json.h"
#include "support/LocalZone.h"
#include "support/LogCapture.h"

using namespace Platform;
using Platform::Json::Value;

namespace {

// Has no EnumNames, so it is read from numbers only. The gap before 7 shows that the value is
// written and not the position.
enum class Kind { First = 0, Second = 1, Third = 7 };
enum class Named { Zero = 0, One = 1 };

} // namespace

// A specialisation has to stand in a namespace enclosing the template, so the unnamed namespace is
// closed before it and reopened after it. It must also come before the first use of Named that
// would instantiate the general template.
template <> struct Platform::Json::EnumNames<Named> {
    static constexpr std::pair<Named, std::string_view> members[] = {{Named::Zero, "Zero"},
                                                                     {Named::One, "One"}};
};

namespace {

struct Inner {
    std::optional<std::string> name;
    int count = 0;

    // Self is a template parameter so that one list of members can serve a const record as well as
    // one being filled in.
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("name", self.name);
        field("count", self.count);
    }
};

// Covers the supported member types in one record: optional and plain scalars, an enumeration,
// containers, a raw JSON value, a nested record and the two time types.
struct Sample {
    std::optional<std::string> text;
    int number = 0;
    bool flag = false;
    float ratio = 0;
    double amount = 0;
    Kind kind = Kind::First;
    std::optional<std::vector<std::string>> names;
    std::optional<std::vector<bool>> flags;
    std::optional<std::map<std::string, int>> prices;
    Value data;
    std::optional<Inner> inner;
    std::optional<DateTime> when;
    std::optional<Ticks> span;

    // The order of these calls is the order of the members in the written text, and the names
    // given here are the JSON names.
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("text", self.text);
        field("number", self.number);
        field("flag", self.flag);
        field("ratio", self.ratio);
        field("amount", self.amount);
        field("kind", self.kind);
        field("names", self.names);
        field("flags", self.flags);
        field("prices", self.prices);
        field("data", self.data);
        field("inner", self.inner);
        field("when", self.when);
        field("span", self.span);
    }
};

TEST(JsonWrite, WritesEveryMemberInDeclarationOrderWithNullsCompactly) {
    // An unset optional is written as null and not left out, and a floating-point zero keeps its
    // ".0", unlike the integer zero.
    EXPECT_EQ(Json::Write(Sample{}),
              R"({"text":null,"number":0,"flag":false,"ratio":0.0,"amount":0.0,"kind":0,"names":null,)"
              R"("flags":null,"prices":null,"data":null,"inner":null,"when":null,"span":null})");

    Sample s;
    s.text = "a \"quoted\" text";
    s.number = -5;
    s.flag = true;
    // Expected back as 0.1, so the float must be written with its own shortest digits. Widened to
    // double first, it would show as 0.10000000149011612.
    s.ratio = 0.1f;
    s.amount = 2.5;
    s.kind = Kind::Third;
    s.names = std::vector<std::string>{"Fire", "Ice Cream"};
    // A present but empty list must give [] and so stay distinct from the null of an unset one.
    s.flags = std::vector<bool>{};
    s.prices = std::map<std::string, int>{{"Fire", 3}};
    // The key "z" stands before "a" on purpose: raw data keeps the order it was parsed in and is
    // not sorted.
    s.data = Value::parse(R"({"z":{"deep":[1,{"a":null}]},"a":1})");
    s.inner = Inner{std::nullopt, 2};
    s.when = DateTime::Parse("2024-05-05T12:30:45.5Z");
    // A tick is 100 nanoseconds, so 36,000,000,000 ticks are 3,600 seconds, written as 01:00:00.
    s.span = Ticks{36'000'000'000};
    EXPECT_EQ(
        Json::Write(s),
        R"({"text":"a \"quoted\" text","number":-5,"flag":true,"ratio":0.1,"amount":2.5,"kind":7,)"
        R"("names":["Fire","Ice Cream"],"flags":[],"prices":{"Fire":3},"data":{"z":{"deep":[1,{"a":null}]},"a":1},)"
        R"("inner":{"name":null,"count":2},"when":"2024-05-05T12:30:45.5+00:00","span":"01:00:00"})");
}

TEST(JsonWrite, ReplacesInvalidUtf8InsteadOfFailing) {
    Inner inner;
    // The byte FF never occurs in valid UTF-8. It is replaced by U+FFFD, whose UTF-8 form is EF BF
    // BD, and the text around it survives.
    inner.name = std::string("bad \xff byte");
    EXPECT_EQ(Json::Write(inner), "{\"name\":\"bad \xEF\xBF\xBD byte\",\"count\":0}");
}

TEST(JsonRead, RoundTripsEveryKindOfMember) {
    Sample s;
    // An empty text has to come back as an empty text and not as null.
    s.text = "";
    // The largest 32-bit int, which must still pass the range check when read back.
    s.number = 2147483647;
    s.flag = true;
    s.ratio = 1.25f;
    s.amount = -1e300;
    s.kind = Kind::Second;
    s.names = std::vector<std::string>{"Salt & Pepper"};
    s.flags = std::vector<bool>{true, false};
    s.prices = std::map<std::string, int>{{"a", 1}, {"b", 2}};
    s.data = Value::parse(R"({"medals":[{"id":"x"}]})");
    s.inner = Inner{"n", 1};
    s.when = DateTime::Parse("2024-05-05T12:30:45.123456-03:00");
    // Minus five ticks is 500 nanoseconds below zero, so both the sign and the last digit of the
    // fraction must survive.
    s.span = Ticks{-5};
    const std::string text = Json::Write(s);
    const auto back = Json::Read<Sample>(text);
    ASSERT_TRUE(back) << back.Error();
    // Sample has no equality operator, so the two records are compared through their written
    // texts.
    EXPECT_EQ(Json::Write(*back), text);
    EXPECT_TRUE(back->when->IdenticalTo(*s.when));
}

// An exact name wins even when it comes after an inexact one. Among inexact names the first wins,
// so "Name" followed by "NAME" gives "first". Unknown members are skipped whatever they hold.
TEST(JsonRead, MatchesNamesWithoutRegardToCasePreferringTheExactName) {
    struct Case {
        const char* json;
        std::optional<std::string> name;
        int count;
    };
    const Case cases[] = {
        {R"({"NAME":"upper","Count":3})", "upper", 3},
        {R"({"nAmE":"mixed"})", "mixed", 0},
        {R"({"Name":"first","name":"exact"})", "exact", 0},
        {R"({"Name":"first","NAME":"second"})", "first", 0},
        {R"({"unknown":1,"other":{"x":[]},"count":4})", std::nullopt, 4},
        {R"({})", std::nullopt, 0},
        {R"({"name":null,"count":1})", std::nullopt, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto read = Json::Read<Inner>(c.json);
        ASSERT_TRUE(read) << read.Error();
        EXPECT_EQ(read->name, c.name);
        EXPECT_EQ(read->count, c.count);
    }
}

// The read as a whole succeeds in each row. The range rows use numbers just too large for their
// type: 4294967296 is 2^32 and does not fit an int, and 1e39 exceeds the largest float, about
// 3.4e38. The dotted path 'inner.count' shows that the message names the nested member and not
// just its parent.
TEST(JsonRead, LogsAMemberOfTheWrongTypeAndKeepsItsDefault) {
    struct Case {
        const char* json;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"number":"5"})", "'number' should be an integer but is string"},
        {R"({"number":5.5})", "'number' should be an integer"},
        {R"({"number":4294967296})", "'number' should be an integer in range"},
        {R"({"flag":1})", "'flag' should be a boolean but is number"},
        {R"({"text":12})", "'text' should be a string but is number"},
        {R"({"ratio":"fast"})", "'ratio' should be a number"},
        {R"({"ratio":1e39})", "'ratio' should be a number in range"},
        {R"({"number":1e19})", "'number' should be an integer"},
        {R"({"names":"Fire"})", "'names' should be an array but is string"},
        {R"({"prices":[1]})", "'prices' should be an object but is array"},
        {R"({"inner":[]})", "'inner' should be an object but is array"},
        {R"({"inner":{"count":true}})", "'inner.count' should be an integer but is boolean"},
        {R"({"when":"yesterday"})", "'when' should be an ISO 8601 date-time text but is \"yesterday\""},
        {R"({"when":5})", "'when' should be an ISO 8601 date-time text but is number"},
        {R"({"span":"soon"})", "'span' should be a time-span text"},
        {R"({"kind":"Second"})", "'kind' should be an integer"},
    };
    const std::string defaults = Json::Write(Sample{});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Made anew for each row, so that a message from an earlier row cannot satisfy the check
        // below.
        TestSupport::LogCapture log;
        const auto read = Json::Read<Sample>(c.json);
        ASSERT_TRUE(read) << read.Error();
        const std::string written = Json::Write(*read);
        // Only an inner record that is itself present differs from the defaults.
        if (std::string(c.json).find("count") == std::string::npos) {
            EXPECT_EQ(written, defaults);
        }
        EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "nothing logged" : log.Lines().back());
    }
}

// A bad item is replaced by the default of its type and not dropped, so later items keep their
// index: [true,"x",true] reads as true, false, true. The number 5.0 is accepted for an int because
// it has no fractional part.
TEST(JsonRead, KeepsTheOtherItemsOfAnArrayOrMapWhenOneHasTheWrongType) {
    TestSupport::LogCapture log;
    const auto read =
        Json::Read<Sample>(R"({"flags":[true,"x",true],"prices":{"a":1,"b":"two"},"number":5.0})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(read->prices, (std::map<std::string, int>{{"a", 1}, {"b", 0}}));
    EXPECT_EQ(read->number, 5);
    EXPECT_TRUE(log.Contains("'flags[1]' should be a boolean"));
    EXPECT_TRUE(log.Contains("'prices.b' should be an integer"));
}

// Text after the closing brace, single quotes and invalid UTF-8 all count as parse errors,
// although the writer tolerates invalid UTF-8. Valid JSON of the wrong shape at the top is an
// error too, since there is no member whose default could be kept.
TEST(JsonRead, ReportsMalformedTextAsAnError) {
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"", "parse error"},
        {"{\"name\":", "parse error"},
        {"{\"name\":\"x\"} trailing", "parse error"},
        {"{'name':'x'}", "parse error"},
        {"\"bad \xff\"", "parse error"},
        {std::string(300, '[') + std::string(300, ']'), "nested deeper than"},
        {"[1,2]", "unexpected top-level JSON array"},
        {"null", "unexpected top-level JSON null"},
    };
    for (const auto& c : cases) {
        // Cut to 40 characters because the nesting row is 600 characters long.
        SCOPED_TRACE(c.text.substr(0, 40));
        const auto read = Json::Read<Inner>(c.text);
        EXPECT_FALSE(read);
        EXPECT_NE(read.Error().find(c.error), std::string::npos) << read.Error();
    }
}

// Two layers are checked here: the outer result says that reading succeeded, and the optional
// inside it says whether there was a record. For a plain Inner the same null is an error.
TEST(JsonRead, ReadsNullAtTheTopAsNoRecordWhenOptional) {
    const auto none = Json::Read<std::optional<Inner>>("null");
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->has_value());
    const auto some = Json::Read<std::optional<Inner>>(R"({"count":1})");
    ASSERT_TRUE(some);
    EXPECT_EQ((*some)->count, 1);
}

// 200 levels pass while the 300 of the malformed cases do not, so the limit lies between them. The
// 1000 brackets inside a string must not count as nesting, and the escaped quote after them must
// not be taken for the end of the string.
TEST(JsonParse, AcceptsDeepButReasonableNestingAndBracketsInsideStrings) {
    EXPECT_TRUE(Json::Parse(std::string(200, '[') + std::string(200, ']')));
    EXPECT_TRUE(Json::Parse("{\"a\":\"" + std::string(1000, '[') + "\\\"\"}"));
}

struct Strict {
    Named named = Named::Zero;
    std::optional<int> count;
    std::optional<Inner> inner;
    std::optional<std::vector<int>> list;
    std::optional<DateTime> when;
    std::optional<Ticks> span;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("named", self.named);
        field("count", self.count);
        field("inner", self.inner);
        field("list", self.list);
        field("when", self.when);
        field("span", self.span);
    }
};

// The first row shows what strict reading still allows: an enumeration name in another case, null
// for an optional and members left out. A failure at the root has no member name and is reported
// as '(top)'.
TEST(JsonReadStrict, FailsNamingTheFirstMemberThatDoesNotFitAndLogsNothing) {
    struct Case {
        const char* json;
        const char* error; // empty: reads
    };
    const Case cases[] = {
        {R"({"named":"one","count":null,"inner":{"name":"x"},"list":[1]})", ""},
        {R"({"count":"5"})", "'count' should be an integer but is string"},
        {R"({"inner":{"count":true}})", "'inner.count' should be an integer"},
        {R"({"list":[1,"2"]})", "'list[1]' should be an integer"},
        {R"({"named":"Three"})", "'named' should be a member name but is \"Three\""},
        {R"({"when":"yesterday"})", "'when' should be an ISO 8601 date-time text"},
        {R"({"span":5})", "'span' should be a time-span text but is number"},
        {R"({"span":"soon"})", "'span' should be a time-span text"},
        {R"([])", "'(top)' should be an object but is array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        TestSupport::LogCapture log;
        const auto read = Json::ReadStrict<Strict>(c.json);
        // An empty expected error marks a row that must read successfully.
        if (*c.error == 0) {
            EXPECT_TRUE(read) << read.Error();
        } else {
            ASSERT_FALSE(read);
            EXPECT_NE(read.Error().find(c.error), std::string::npos) << read.Error();
        }
        EXPECT_TRUE(log.Lines().empty());
    }
    // The ordinary reader still logs and keeps the default afterwards.
    TestSupport::LogCapture log;
    // Run after the strict reads to show that strictness does not carry over into a later ordinary
    // read.
    EXPECT_TRUE(Json::Read<Strict>(R"({"count":"5"})"));
    EXPECT_TRUE(log.Contains("'count' should be an integer"));
}

// The number 9 belongs to no member and is still accepted, whereas an unknown name is an error in
// the strict test above. Writing gives the number even though the type has names.
TEST(JsonRead, ReadsANamedEnumerationByNameInAnyCaseOrByAnyNumberAndWritesTheNumber) {
    struct Case {
        const char* json;
        Named expected;
    };
    const Case cases[] = {{R"({"named":"One"})", Named::One},
                          {R"({"named":"oNE"})", Named::One},
                          {R"({"named":0})", Named::Zero},
                          {R"({"named":9})", static_cast<Named>(9)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto read = Json::ReadStrict<Strict>(c.json);
        ASSERT_TRUE(read) << read.Error();
        EXPECT_EQ(read->named, c.expected);
    }
    Strict one;
    one.named = Named::One;
    EXPECT_NE(Json::Write(one).find(R"("named":1)"), std::string::npos);
}

TEST(JsonEmbedded, ReadsAnObjectGivenAsItselfOrAsATextHoldingIt) {
    EXPECT_EQ(*Json::Embedded(Value::parse(R"({"a":1})")), Value::parse(R"({"a":1})"));
    // Value built from a text is a JSON string holding that text, not a parsed object, so Embedded
    // has to parse it. The same goes for the text "null", which yields a JSON null and no error.
    EXPECT_EQ(*Json::Embedded(Value(R"({"a":1})")), Value::parse(R"({"a":1})"));
    EXPECT_TRUE(Json::Embedded(Value("null"))->is_null());
    EXPECT_FALSE(Json::Embedded(Value("{broken")));
}

// Holds an instant with an offset, where Sample and Strict hold a DateTime, so a date written
// without an offset has to be given one.
struct Holder {
    std::optional<DateTimeOffset> at;
    template <class Self, class Field> static void Fields(Self& self, Field&& field) { field("at", self.at); }
};

// At noon without an offset, the January row is 11:00 UTC and the July row 10:00 UTC, so the
// offset must be the one valid on that date and not today's. With an offset given the zone plays
// no part: noon at -05:00 is 17:00 UTC.
TEST(JsonRead, TakesADateWithoutOffsetInLocalTimeForAnInstantAndKeepsAGivenOffset) {
    const TestSupport::LocalZone zone; // +01:00 in January, +02:00 in July
    struct Case {
        const char* json;
        const char* utc;
    };
    const Case cases[] = {
        {R"({"at":"2027-01-10T12:00:00"})", "2027-01-10T11:00:00+00:00"},
        {R"({"at":"2027-07-10T12:00:00"})", "2027-07-10T10:00:00+00:00"},
        {R"({"at":"2027-01-10T12:00:00Z"})", "2027-01-10T12:00:00+00:00"},
        {R"({"at":"2027-01-10T12:00:00-05:00"})", "2027-01-10T17:00:00+00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto read = Json::ReadStrict<Holder>(c.json);
        ASSERT_TRUE(read && read->at) << read.Error();
        // Converted to UTC first, so that rows with different offsets can be compared as instants.
        EXPECT_EQ(read->at->ToUniversalTime().ToIsoString(), c.utc);
    }
}

} // namespace
