/*
 * Checks how text is escaped for a URL component, a path segment and a form body, and how the path
 * is taken out of an address. Each test walks a table of inputs and expected outputs and prints
 * the input of a row that differs.
 */
#include <gtest/gtest.h>

#include "Platform/Http/Url.h"

using namespace Platform;

namespace {
struct Case {
    std::string in;
    std::string out;
};
} // namespace

TEST(Url, EncodeComponentKeepsOnlyUnreservedCharacters) {
    const std::vector<Case> cases = {
        {"Salt & Pepper", "Salt%20%26%20Pepper"},
        {"Ice Cream", "Ice%20Cream"},
        {"a,b", "a%2Cb"},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"/?#+=%!*'()", "%2F%3F%23%2B%3D%25%21%2A%27%28%29"},
        {"Äther", "%C3%84ther"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Url::EncodeComponent(c.in), c.out) << c.in;
}

// A dot is escaped only when the whole segment is "." or "..". In "a/.." the slash becomes %2F, so
// the dots stay inside a longer segment and are left alone.
TEST(Url, EncodeSegmentEscapesTheDotSegmentsWhole) {
    const std::vector<Case> cases = {
        {".", "%2E"}, {"..", "%2E%2E"}, {"...", "..."}, {".a", ".a"}, {"a/..", "a%2F.."}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Url::EncodeSegment(c.in), c.out) << c.in;
}

// The tilde is escaped here but kept by EncodeComponent, while ! ( ) * are kept here and escaped
// there.
TEST(Url, EncodeFormWritesBlanksAsPlusAndLowerCaseEscapes) {
    const std::vector<Case> cases = {
        {"2024-05-05 12:30:45.123456", "2024-05-05+12%3a30%3a45.123456"},
        {"!()*-._", "!()*-._"},
        {"a+b~c/d", "a%2bb%7ec%2fd"},
        {"Äther", "%c3%84ther"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Url::EncodeForm(c.in), c.out) << c.in;
}

// An address without a path gives "/", but text without a scheme comes back whole.
TEST(Url, PathRunsFromAfterTheHostToTheQuery) {
    const std::vector<Case> cases = {
        {"https://backend.example/common_config", "/common_config"},
        {"https://backend.example/api/user/u1/elements?limit=10&x=/y", "/api/user/u1/elements"},
        {"http://127.0.0.1:8080/a/b#part", "/a/b"},
        {"https://backend.example", "/"},
        {"https://backend.example?q=1", "/"},
        {"merge", "merge"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Url::Path(c.in), c.out) << c.in;
}
