// The distribution of the replicates the multiple-step method types: it adds
// up to 1, its mean shows the five decimals of the expected replicates the
// report prints, and exact cases give their exact probabilities.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "model/model_workspace.h"
#include "model/replicate_enumeration.h"
#include "model/replicates_typed_distribution.h"
#include "model/reported_expected_replicates.h"

namespace {

// Checks the distribution of the replicates typed against a second route to the same mean. For
// each run, enumerate_replicates gives the expected replicates of both halves,
// reported_expected_replicates turns each into the reported value, and the mean summed from the
// distribution must agree with it, down to the five decimals that five_decimals prints. A second
// test compares whole distributions with exact fractions.
std::string five_decimals(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%0.5f", value);
    return text;
}

TEST(ReplicatesTypedDistribution, AddsUpToOneWithTheReportedMean)
{
    // Besides ordinary values the runs cover a single replicate, R1 = 0 and faultless replicates,
    // where some counts have probability 0.
    const replicate_run runs[] = {
        {1, 1, 0.8, 0.9}, {2, 3, 0.8, 0.9}, {2, 4, 0.5, 0.75}, {3, 8, 0.8, 0.95},
        {2, 4, 0, 0.5},   {5, 12, 0.7, 0.6}, {4, 9, 1, 1},     {7, 16, 0.93, 0.81},
    };
    // One workspace serves all runs, so a result that depended on what an earlier run left in the
    // stores would show here.
    model_workspace workspace;
    for (const replicate_run &run : runs) {
        std::optional<enumeration_sums> sums = enumerate_replicates(workspace, run);
        ASSERT_TRUE(sums);
        struct {
            genotype_half half;
            double r, computed;
        } const halves[] = {{HETEROZYGOTE_HALF, run.r1, sums->het_expected_replicates},
                            {HOMOZYGOTE_HALF, run.r2, sums->hom_expected_replicates}};
        for (const auto &h : halves) {
            // Entry k is the probability that exactly k replicates are typed, hence ns + 1 entries
            // with entry 0 always 0.
            std::optional<std::vector<double>> p = replicates_typed_distribution(workspace, h.half, {run.ms, run.ns}, h.r);
            ASSERT_TRUE(p);
            ASSERT_EQ(p->size(), std::size_t(run.ns) + 1);
            EXPECT_EQ((*p)[0], 0);
            double total = 0, mean = 0;
            for (std::size_t k = 0; k < p->size(); k++) {
                EXPECT_GE((*p)[k], 0);
                total += (*p)[k];
                mean += double(k) * (*p)[k];
            }
            std::optional<double> reported =
                reported_expected_replicates(workspace, h.half, {run.ms, run.ns}, h.r, h.computed, WALK_ORDER);
            ASSERT_TRUE(reported);
            std::string context = "ms " + std::to_string(run.ms) + ", ns " + std::to_string(run.ns) + ", half " +
                                  std::to_string(int(h.half));
            EXPECT_NEAR(total, 1, 1e-12) << context;
            // Closeness alone would let two values on either side of a rounding step print
            // differently, so the printed texts are compared as well.
            EXPECT_NEAR(mean, *reported, 1e-9 * *reported) << context;
            EXPECT_EQ(five_decimals(mean), five_decimals(*reported)) << context;
        }
    }
}

TEST(ReplicatesTypedDistribution, ExactCases)
{
    model_workspace workspace;
    // R1 = 0.5, R2 = 0.75, ms = 2, ns = 4: mean 3.03125 and 3.5625.
    std::optional<std::vector<double>> het = replicates_typed_distribution(workspace, HETEROZYGOTE_HALF, {2, 4}, 0.5);
    std::optional<std::vector<double>> hom = replicates_typed_distribution(workspace, HOMOZYGOTE_HALF, {2, 4}, 0.75);
    ASSERT_TRUE(het && hom);
    // These fractions are exact in binary, so plain equality holds. The mean is 2 * 0.25 + 3 *
    // 0.46875 + 4 * 0.28125 = 3.03125.
    EXPECT_EQ(*het, (std::vector<double>{0, 0, 0.25, 0.46875, 0.28125}));
    // Three replicates suffice when all are clean or none is: 0.75^3 + 0.25^3 = 0.421875 +
    // 0.015625 = 0.4375. The other sequences go on to the fourth.
    EXPECT_EQ(*hom, (std::vector<double>{0, 0, 0, 0.4375, 0.5625}));
    // Faultless replicates: the heterozygote always stops at ms, the homozygote at ns - ms + 1.
    het = replicates_typed_distribution(workspace, HETEROZYGOTE_HALF, {3, 7}, 1);
    hom = replicates_typed_distribution(workspace, HOMOZYGOTE_HALF, {3, 7}, 1);
    ASSERT_TRUE(het && hom);
    // With ms = 3 and ns = 7 all the probability lies at 3 for the heterozygote and at 7 - 3 + 1 =
    // 5 for the homozygote.
    EXPECT_EQ(*het, (std::vector<double>{0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(*hom, (std::vector<double>{0, 0, 0, 0, 0, 1, 0, 0}));
}

} // namespace
