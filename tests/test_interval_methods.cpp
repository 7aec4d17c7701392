// The table of interval methods: each method's limit alone is the very double
// of its member of the five limits, and every id names its own entry.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/interval_methods.h"
#include "tests/double_bits.h"

namespace {

TEST(IntervalMethods, EachLimitAloneIsItsMemberOfTheFive)
{
    struct {
        std::int32_t x, n;
        double confidence;
    } const cases[] = {{40, 50, 0.95}, {1, 31, 0.99}, {31, 31, 0.5}, {0, 40, 0.95}, {25, 28, 0.9}, {63, 70, 0.95}};
    for (const auto &c : cases) {
        const lower_limits five = one_sided_lower_limits(c.x, c.n, c.confidence);
        for (const interval_method_entry &method : INTERVAL_METHODS)
            EXPECT_EQ(bits_of(method.lower_limit(c.x, c.n, c.confidence)),
                      bits_of(limit_by_method(five, method.method)))
                << method.id << " " << c.x << " of " << c.n << " at " << c.confidence;
    }
}

TEST(IntervalMethods, EveryIdNamesItsOwnEntryInTheReportsOrder)
{
    const char *const order[] = {"jeffreys", "wald", "score", "second_order", "clopper_pearson"};
    for (std::size_t i = 0; i < INTERVAL_METHOD_COUNT; i++) {
        EXPECT_STREQ(INTERVAL_METHODS[i].id, order[i]);
        EXPECT_EQ(interval_method_named(order[i]), &INTERVAL_METHODS[i]);
        EXPECT_EQ(&interval_method_of(INTERVAL_METHODS[i].method), &INTERVAL_METHODS[i]);
    }
    EXPECT_EQ(interval_method_named("exact"), nullptr);
    EXPECT_EQ(interval_method_named(""), nullptr);
}

} // namespace
