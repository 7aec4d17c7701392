// Additions taken as one step on the accumulator's grid: the very double of
// adding the terms one by one whenever the grid accepts them, and a refusal
// where it must not.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "model/accumulator_grid.h"
#include "tests/double_bits.h"

namespace {

struct term_run {
    double start;
    std::vector<double> terms;
    std::vector<double> counts;
};

double added_one_by_one(const term_run &run)
{
    double sum = run.start;
    for (std::size_t i = 0; i < run.terms.size(); i++)
        for (double n = 0; n < run.counts[i]; n++)
            sum = sum + run.terms[i];
    return sum;
}

// True, with the result in sum, when the grid accepts the run.
bool added_on_grid(const term_run &run, double &sum)
{
    accumulator_grid grid;
    if (!grid_of(run.start, grid))
        return false;
    double steps = 0, farthest = 0;
    for (std::size_t i = 0; i < run.terms.size(); i++)
        steps = steps + grid_steps(run.terms[i], run.counts[i], grid, farthest);
    sum = run.start;
    return farthest < 0.5 && grid_total(grid, steps, sum);
}

TEST(AccumulatorGrid, AcceptedRunsEndAtTheDoubleOfAddingOneByOne)
{
    // Starts over many binades; terms from far below a grid step to half the sum,
    // for some runs rounded to whole grid steps (every addition exact) or to
    // whole half steps (many halfway); runs long enough to leave the binade now
    // and then.
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> unit(0.5, 1.0);
    std::uniform_int_distribution<int> start_exponent(-40, 40), term_shift(1, 70), length(1, 40), count(0, 5);
    int accepted = 0, refused = 0;
    for (int trial = 0; trial < 20000; trial++) {
        term_run run;
        run.start = std::ldexp(unit(random), start_exponent(random));
        int terms = length(random);
        for (int i = 0; i < terms; i++) {
            double term = std::ldexp(unit(random), std::ilogb(run.start) - term_shift(random));
            // Whole grid steps, or whole half steps, for some runs.
            double step = std::ldexp(1.0, std::ilogb(run.start) - 52 - trial % 4);
            if (trial % 4 < 2)
                term = std::round(term / step) * step;
            run.terms.push_back(i % 7 == 3 ? -0.0 : term);
            run.counts.push_back(count(random));
        }
        double on_grid;
        if (!added_on_grid(run, on_grid)) {
            refused++;
            continue;
        }
        accepted++;
        ASSERT_EQ(bits_of(on_grid), bits_of(added_one_by_one(run))) << "trial " << trial;
    }
    EXPECT_GT(accepted, 5000);
    EXPECT_GT(refused, 1000);
}

TEST(AccumulatorGrid, RefusesWhatDependsOnTheOrder)
{
    double sum;
    // 1 + 2^-53 lies halfway between 1 and its successor and rounds to the even 1,
    // but from 1 + 2^-52 on it would round up: the grid cannot tell.
    EXPECT_FALSE(added_on_grid({1.0, {0x1p-53}, {1}}, sum));
    // Leaving the binade [1, 2): from 2 on the grid steps are twice as wide.
    EXPECT_FALSE(added_on_grid({1.5, {0.25}, {2}}, sum));
    EXPECT_TRUE(added_on_grid({1.5, {0.25, 0x1p-52}, {1, 3}}, sum));
    EXPECT_EQ(sum, 1.75 + 3 * 0x1p-52);
    EXPECT_FALSE(added_on_grid({1.5, {0.25, 0x1p-52}, {1, 0x1p50}}, sum));
    // A term far beyond the sum.
    EXPECT_FALSE(added_on_grid({1.0, {0x1p60}, {1}}, sum));
}

// The run of terms one after the other, grouped into parts at the cuts given
// (each a position in terms), the parts formed first and then appended; true,
// with the result in sum, when the grid accepts it.
bool added_as_runs(double start, const std::vector<double> &terms, const std::vector<std::size_t> &cuts, double &sum)
{
    accumulator_grid grid;
    if (!grid_of(start, grid))
        return false;
    grid_run whole = {0, 0}, part = {0, 0};
    std::size_t next_cut = 0;
    for (std::size_t i = 0; i < terms.size(); i++) {
        if (next_cut < cuts.size() && cuts[next_cut] == i) {
            if (!grid_run_append(whole, part))
                return false;
            part = {0, 0};
            next_cut++;
        }
        grid_run one;
        if (!grid_run_of(terms[i], grid, one) || !grid_run_append(part, one))
            return false;
    }
    sum = start;
    return grid_run_append(whole, part) && grid_run_total(grid, whole, sum);
}

TEST(AccumulatorGrid, RunsWithHalfwayTermsEndAtTheDoubleOfAddingOneByOne)
{
    // Terms of whole and half grid steps, many halfway, and irregular ones, cut
    // into parts anywhere: the runs, however grouped, give what adding the terms
    // one by one gives.
    std::mt19937_64 random(2024);
    std::uniform_real_distribution<double> unit(0.5, 1.0);
    std::uniform_int_distribution<int> start_exponent(-40, 40), half_steps(0, 64), length(1, 60), kind(0, 3);
    int accepted = 0, with_halfway = 0;
    for (int trial = 0; trial < 20000; trial++) {
        double start = std::ldexp(unit(random), start_exponent(random));
        double half_step = std::ldexp(1.0, std::ilogb(start) - 53);
        std::vector<double> terms;
        std::vector<std::size_t> cuts;
        bool halfway = false;
        int count = length(random);
        for (int i = 0; i < count; i++) {
            int k = kind(random);
            double term = k == 0 ? std::ldexp(unit(random), std::ilogb(start) - 20 - trial % 30)
                          : k == 1 ? -0.0
                                   : half_steps(random) * half_step;
            halfway = halfway || (k > 1 && std::fmod(term / half_step, 2) == 1);
            terms.push_back(term);
            if (i > 0 && kind(random) == 0)
                cuts.push_back(std::size_t(i));
        }
        double as_runs;
        if (!added_as_runs(start, terms, cuts, as_runs))
            continue;
        accepted++;
        with_halfway += halfway;
        double one_by_one = start;
        for (double term : terms)
            one_by_one = one_by_one + term;
        ASSERT_EQ(bits_of(as_runs), bits_of(one_by_one)) << "trial " << trial;
    }
    EXPECT_GT(accepted, 10000);
    EXPECT_GT(with_halfway, 5000);
}

TEST(AccumulatorGrid, RunsRefuseWhatLeavesTheBinade)
{
    double sum = 1.5;
    EXPECT_FALSE(added_as_runs(1.5, {0.25, 0.25}, {}, sum));
    EXPECT_EQ(sum, 1.5);
    EXPECT_FALSE(added_as_runs(1.0, {0x1p60}, {}, sum));
    // 1 + 2^-53 rounds to 1 (even), and then 1 + 2^-52 + 2^-53 to 1 + 2^-51.
    ASSERT_TRUE(added_as_runs(1.0, {0x1p-53, 0x1p-52, 0x1p-53}, {1}, sum));
    EXPECT_EQ(sum, 1.0 + 0x1p-51);
}

TEST(AccumulatorGrid, NoGridForZeroTinyOrNonFiniteSums)
{
    accumulator_grid grid;
    for (double sum : {0.0, -0.0, -1.0, 0x1p-901, std::numeric_limits<double>::denorm_min(),
                       std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(grid_of(sum, grid)) << sum;
    ASSERT_TRUE(grid_of(0x1p-900, grid));
    ASSERT_TRUE(grid_of(12.0, grid));
    EXPECT_EQ(grid.steps, 0x1.8p52);
    EXPECT_EQ(grid.unit, 0x1p-49);
}

} // namespace
