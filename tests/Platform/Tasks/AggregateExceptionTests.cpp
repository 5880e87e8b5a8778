/*
 * Checks how a group of carried failures is searched by type. A table builds aggregates from
 * exception pointers of several kinds, and each row is asked for a Refusal through both Find and
 * Contains, which have to agree. The code inside a refusal identifies which of several was
 * returned, so a search in the wrong order fails as clearly as one that finds nothing.
 */
#include "Platform/Tasks/AggregateException.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using Platform::AggregateException;

namespace {

struct Refusal : std::runtime_error {
    explicit Refusal(std::string code) : std::runtime_error("refused"), code(std::move(code)) {}
    std::string code;
};

// Accepts a value that need not be an exception, so a plain int such as 42 can be carried as well.
std::exception_ptr Failure(auto error) {
    return std::make_exception_ptr(std::move(error));
}

} // namespace

TEST(AggregateException, FindGivesTheFirstCarriedFailureOfTheTypeNestedOnesIncluded) {
    struct Case {
        const char* name;
        AggregateException aggregate;
        const char* found; // the refusal's code, none when none is found
    };
    // The last row puts "deep" inside a nested aggregate ahead of a direct "after": expecting
    // "deep" means a nested aggregate is searched at its own position, before the failures that
    // follow it.
    const Case cases[] = {
        {"none carried", AggregateException({}), nullptr},
        {"others only", AggregateException({Failure(std::logic_error("x")), Failure(42), nullptr}), nullptr},
        {"the first of two",
         AggregateException({Failure(std::logic_error("x")), Failure(Refusal("a")), Failure(Refusal("b"))}),
         "a"},
        {"inside a carried aggregate",
         AggregateException({Failure(AggregateException({Failure(42), Failure(Refusal("deep"))})),
                             Failure(Refusal("after"))}),
         "deep"},
    };
    for (const Case& c : cases) {
        const Refusal* refusal = c.aggregate.Find<Refusal>();
        if (!c.found) {
            EXPECT_EQ(refusal, nullptr) << c.name;
            EXPECT_FALSE(c.aggregate.Contains<Refusal>()) << c.name;
            continue;
        }
        // Has to stop the test on null, since the next line reads through the pointer.
        ASSERT_NE(refusal, nullptr) << c.name;
        EXPECT_EQ(refusal->code, c.found) << c.name;
        EXPECT_TRUE(c.aggregate.Contains<Refusal>()) << c.name;
        EXPECT_TRUE(c.aggregate.Contains<std::runtime_error>()) << c.name; // a base class finds it too
    }
}
