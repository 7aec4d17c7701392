// The library from two threads at once, each with a workspace of its own,
// against the same calls made on one thread: the same bits. The calls reach
// every store a workspace keeps: the coefficients (probabilities, thresholds,
// minimal approaches), the tail stores and subtree runs (the walk), and the
// class counts (the plans' choice of summation and their exact digits).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "library/ortavin.h"

namespace {

// Every double the calls give, in the order of the calls; empty after a call
// that did not succeed.
std::vector<double> results_of(ortavin_workspace *workspace)
{
    std::vector<double> results;
    double p = 0;
    for (std::int32_t n : {7, 30, 100})
        for (std::int32_t m : {1, 3, 7})
            for (ortavin_e1_form form : {ORTAVIN_E1_THREE_OUTCOMES, ORTAVIN_E1_BINOMIAL}) {
                if (ortavin_prob_e1(workspace, m, n, 0.7, form, &p) != ORTAVIN_OK)
                    return {};
                results.push_back(p);
                if (ortavin_r1_threshold(workspace, m, n, 0.95, form, &p) != ORTAVIN_OK)
                    return {};
                results.push_back(p);
            }
    if (ortavin_r2_threshold(workspace, 2, 9, 0.99, &p) != ORTAVIN_OK)
        return {};
    results.push_back(p);
    auto keep_sums = [&](const ortavin_multiple_step_sums &sums) {
        results.insert(results.end(), {sums.het_expected_replicates, sums.het_reliability, sums.hom_expected_replicates,
                                       sums.hom_reliability});
    };
    for (double r1 : {0.8, 0.875}) {
        ortavin_multiple_step_sums sums;
        if (ortavin_multiple_step(workspace, 3, 10, r1, 0.8191, ORTAVIN_SUMMATION_WALK, &sums) != ORTAVIN_OK)
            return {};
        keep_sums(sums);
    }
    // Grid points where the walk serves, where the class counts do, and where
    // no approach reaches 99 %.
    for (double r1 : {0.95, 0.7, 0.45, 0.2})
        for (double r2 : {0.95, 0.8, 0.6}) {
            ortavin_plan plan;
            if (ortavin_plan_at(workspace, r1, r2, &plan) != ORTAVIN_OK)
                return {};
            results.insert(results.end(), {double(plan.approach.m), double(plan.approach.n)});
            keep_sums(plan.sums);
        }
    return results;
}

bool same_bits(const std::vector<double> &one, const std::vector<double> &other)
{
    return one.size() == other.size() && std::memcmp(one.data(), other.data(), one.size() * sizeof(double)) == 0;
}

TEST(LibraryThreads, TwoWorkspacesAtOnceGiveTheBitsOfOneThread)
{
    ortavin_workspace *alone = ortavin_workspace_new();
    ASSERT_NE(alone, nullptr);
    const std::vector<double> expected = results_of(alone);
    ortavin_workspace_free(alone);
    ASSERT_FALSE(expected.empty());

    ortavin_workspace *first = ortavin_workspace_new(), *second = ortavin_workspace_new();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    std::vector<double> first_results, second_results;
    std::thread one([&] { first_results = results_of(first); });
    std::thread other([&] { second_results = results_of(second); });
    one.join();
    other.join();
    EXPECT_TRUE(same_bits(first_results, expected));
    EXPECT_TRUE(same_bits(second_results, expected));
    // A workspace that has served once serves again with the same bits.
    EXPECT_TRUE(same_bits(results_of(first), expected));
    ortavin_workspace_free(first);
    ortavin_workspace_free(second);
}

} // namespace
