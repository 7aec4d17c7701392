// The planner's parts: each locus's figures against the calculator's
// multiple-step sums, the profile against exact rationals summed over every
// outcome of the loci, the search against brute force over every choice and
// against every uniform plan, and the Monte Carlo against the beta
// distribution where one locus makes it one-dimensional.
#include <gtest/gtest.h>

// g++ warns of its own inlining of Boost's fractions (uninitialised limbs)
// where no fault is.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <boost/math/special_functions/beta.hpp>
#include <boost/multiprecision/cpp_int.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "model/approach_plan.h"
#include "model/model_workspace.h"
#include "plan/plan_certainty.h"
#include "plan/plan_search.h"
#include "plan/profile_distribution.h"
#include "plan/study_summary.h"

namespace {

using boost::multiprecision::cpp_rational;

locus_values locus_of(double r1, double r2, double h, double failure = 0)
{
    locus_values locus;
    locus.name = "A";
    locus.r1 = r1;
    locus.r2 = r2;
    locus.heterozygosity = h;
    locus.failure = failure;
    return locus;
}

// The options of each locus, as the planner forms them.
std::vector<std::vector<locus_option>> options_of(const std::vector<locus_values> &loci)
{
    model_workspace workspace;
    std::vector<std::vector<locus_option>> options;
    EXPECT_TRUE(locus_options(workspace, loci, options));
    return options;
}

TEST(PlanLocusFigures, AreTheCalculatorsMultipleStepSums)
{
    model_workspace workspace;
    struct figure_case {
        double r1, r2, h, failure;
        std::int32_t ms, ns;
    };
    const figure_case cases[] = {{0.8, 0.9, 0.7, 0.0, 2, 3},   {0.8, 0.9, 1.0, 0.25, 5, 10},
                                 {0.5, 0.75, 0.0, 0.0, 2, 4},  {0.64057, 0.84149, 0.41667, 0.02759, 7, 13},
                                 {1.0, 1.0, 0.5, 0.5, 2, 4},   {0.9, 0.95, 0.3, 0.1, 1, 1}};
    for (const figure_case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.r1 << " " << c.r2 << " " << c.ms << " " << c.ns);
        std::optional<enumeration_sums> calculator = reported_multiple_step_sums(workspace, {c.ms, c.ns, c.r1, c.r2});
        std::optional<enumeration_sums> reported = reported_sums(workspace, c.ms, c.ns, c.r1, c.r2);
        ASSERT_TRUE(calculator && reported);
        const locus_option option = locus_option_of(locus_of(c.r1, c.r2, c.h, c.failure), c.ms, c.ns, *reported);
        EXPECT_EQ(option.p_correct, c.h * calculator->het_reliability + (1 - c.h) * calculator->hom_reliability);
        EXPECT_EQ(option.expected_pcrs, (c.h * calculator->het_expected_replicates +
                                         (1 - c.h) * calculator->hom_expected_replicates) /
                                            (1 - c.failure));
        // The sums the search compares are the same within rounding.
        std::optional<enumeration_sums> searched = searched_sums(workspace, c.ms, c.ns, c.r1, c.r2);
        ASSERT_TRUE(searched);
        EXPECT_NEAR(searched->het_reliability, calculator->het_reliability, 1e-10);
        EXPECT_NEAR(searched->hom_expected_replicates, calculator->hom_expected_replicates, 1e-10);
    }
    // ms = ns = 2 of 3, R1 = 0.8, R2 = 0.9: 0.944 and 0.972, 2.34 and 2.18 replicates.
    const locus_option half = locus_option_of(locus_of(0.8, 0.9, 0.5, 0.5), 2, 3, *reported_sums(workspace, 2, 3, 0.8, 0.9));
    EXPECT_NEAR(half.p_correct, 0.958, 1e-12);
    EXPECT_NEAR(half.expected_pcrs, 4.52, 1e-12);
}

// P(k wrong) exactly: the rationals of the doubles p_i, summed over all 2^L
// outcomes of the loci.
std::vector<cpp_rational> exact_wrong_loci(const std::vector<double> &p)
{
    std::vector<cpp_rational> distribution(p.size() + 1, cpp_rational(0));
    for (std::uint32_t outcome = 0; outcome < (1u << p.size()); outcome++) {
        cpp_rational probability = 1;
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < p.size(); i++) {
            const cpp_rational pi(p[i]);
            if (outcome & (1u << i)) {
                probability *= 1 - pi;
                wrong++;
            } else {
                probability *= pi;
            }
        }
        distribution[wrong] += probability;
    }
    return distribution;
}

TEST(PlanProfile, WrongLociAgainstExactRationalsOverEveryOutcome)
{
    std::mt19937_64 generator(7);
    std::uniform_real_distribution<double> near_one(0.9, 1.0), anywhere(0.0, 1.0);
    for (std::size_t loci = 1; loci <= 6; loci++)
        for (int trial = 0; trial < 20; trial++) {
            std::vector<double> p(loci);
            for (double &pi : p)
                pi = trial % 2 ? near_one(generator) : anywhere(generator);
            if (trial == 0)
                p.back() = 1; // a locus always right
            const std::vector<double> distribution = wrong_loci_distribution(p);
            const std::vector<cpp_rational> exact = exact_wrong_loci(p);
            ASSERT_EQ(distribution.size(), loci + 1);
            double product = 1;
            for (double pi : p)
                product = product * pi;
            EXPECT_EQ(distribution[0], product); // the same double as the profile's product
            for (std::size_t k = 0; k <= loci; k++) {
                const double exact_k = exact[k].convert_to<double>();
                EXPECT_NEAR(distribution[k], exact_k, 1e-15 + 1e-14 * exact_k) << loci << " loci, k = " << k;
            }
            const std::vector<double> at_most = at_most_wrong(distribution);
            EXPECT_NEAR(at_most.back(), 1.0, 1e-14);
        }
}

// The cheapest choice by trying every one: fewest PCRs, then the highest product.
study_plan brute_force_plan(const std::vector<std::vector<locus_option>> &options, double level)
{
    study_plan best;
    std::vector<std::size_t> at(options.size(), 0);
    std::vector<locus_option> choice(options.size());
    for (;;) {
        for (std::size_t i = 0; i < options.size(); i++)
            choice[i] = options[i][at[i]];
        study_plan plan = plan_of(choice, level);
        if (plan.reached && (!best.reached || plan.pcrs_per_sample < best.pcrs_per_sample ||
                             (plan.pcrs_per_sample == best.pcrs_per_sample && plan.p_all_correct > best.p_all_correct)))
            best = plan;
        std::size_t i = 0;
        while (i < options.size() && ++at[i] == options[i].size())
            at[i++] = 0;
        if (i == options.size())
            return best;
    }
}

TEST(PlanSearch, IsTheCheapestOfEveryChoiceForUpToThreeLoci)
{
    struct search_case {
        std::vector<locus_values> loci;
        double level;
    };
    const search_case cases[] = {
        {{locus_of(0.8, 0.9, 0.7)}, 0.99},
        {{locus_of(0.6, 0.7, 0.2, 0.3)}, 0.999},
        {{locus_of(0.8, 0.9, 0.7), locus_of(0.8, 0.9, 0.7)}, 0.99},
        {{locus_of(0.95, 0.99, 0.5), locus_of(0.6, 0.8, 0.9, 0.1)}, 0.995},
        {{locus_of(0.3, 0.55, 0.5), locus_of(0.9, 0.9, 0.5)}, 0.999999}, // out of reach
        {{locus_of(0.74583, 0.77363, 0.58333), locus_of(0.64057, 0.84149, 0.41667), locus_of(0.8098, 0.88265, 0.5)},
         0.99},
    };
    for (const search_case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.loci.size() << " loci at " << c.level);
        const std::vector<std::vector<locus_option>> options = options_of(c.loci);
        const study_plan searched = cheapest_plan(options, c.level);
        const study_plan brute = brute_force_plan(options, c.level);
        ASSERT_EQ(searched.reached, brute.reached);
        if (!brute.reached)
            continue;
        EXPECT_EQ(searched.pcrs_per_sample, brute.pcrs_per_sample);
        EXPECT_EQ(searched.p_all_correct, brute.p_all_correct);
        EXPECT_GE(searched.p_all_correct, c.level);
    }
}

TEST(PlanSearch, IsNoDearerThanAnyUniformPlan)
{
    std::mt19937_64 generator(11);
    std::uniform_real_distribution<double> r1(0.75, 0.99), r2(0.8, 0.99), h(0.2, 0.9);
    for (std::size_t loci : {5, 12, 30}) {
        std::vector<locus_values> varied, alike(loci, locus_of(0.8, 0.9, 0.7));
        for (std::size_t i = 0; i < loci; i++)
            varied.push_back(locus_of(r1(generator), r2(generator), h(generator), 0.2));
        for (const std::vector<locus_values> *study : {&varied, &alike}) {
            const std::vector<std::vector<locus_option>> options = options_of(*study);
            const study_plan plan = cheapest_plan(options, 0.99);
            ASSERT_TRUE(plan.reached) << loci << " " << cheapest_uniform_plan(options, 0.99).reached;
            EXPECT_GE(plan.p_all_correct, 0.99);
            EXPECT_EQ(plan.pcrs_per_sample, plan_of(plan.loci, 0.99).pcrs_per_sample);
            std::vector<locus_option> choice(loci);
            for (std::size_t o = 0; o < options[0].size(); o++) {
                for (std::size_t i = 0; i < loci; i++)
                    choice[i] = options[i][o];
                const study_plan uniform = plan_of(choice, 0.99);
                if (uniform.reached) {
                    EXPECT_LE(plan.pcrs_per_sample, uniform.pcrs_per_sample) << loci << " loci, option " << o;
                }
            }
            EXPECT_LE(plan.pcrs_per_sample, cheapest_uniform_plan(options, 0.99).pcrs_per_sample);
        }
    }
}

// One heterozygous locus: the plan reaches the level exactly when R1 is at
// least the R1 at which the locus's reliability is the level, which the beta
// distribution gives directly.
TEST(PlanCertainty, OneLocusAgreesWithTheBetaDistribution)
{
    locus_values locus = locus_of(0.88, 0.9, 1.0); // near the estimate 25 / 28: far from sure
    locus.counted = true;
    locus.r1_count = {25, 28};
    locus.r2_count = {18, 19};
    const std::vector<locus_values> loci = {locus};
    model_workspace workspace;
    const study_summary summary = summarize_study(workspace, loci, 0.99);
    ASSERT_TRUE(summary.plan.reached);
    const locus_option &option = summary.plan.loci[0];
    // The R1 at which the reliability is the level, by bisection.
    double low = 0, high = 1;
    for (int step = 0; step < 60; step++) {
        const double middle = (low + high) / 2;
        (searched_sums(workspace, option.ms, option.ns, middle, 0.9)->het_reliability >= 0.99 ? high : low) = middle;
    }
    const double exact = boost::math::ibetac(25.5, 3.5, high);
    const plan_certainty &certainty = summary.certainty;
    EXPECT_EQ(certainty.draws, CERTAINTY_DRAWS);
    EXPECT_NEAR(certainty.probability, exact, 4 * certainty.standard_error + 1e-9);
    // Seeded: the same figures again.
    EXPECT_EQ(plan_reaches_level(workspace, loci, summary.plan.loci, 0.99)->probability, certainty.probability);
    // More replicates in the shares seen bring it to 0.95, and one fewer does not.
    const std::int64_t more = summary.more_replicates;
    ASSERT_GT(more, 0);
    EXPECT_GE(plan_reaches_level(workspace, loci, summary.plan.loci, 0.99, more)->probability, 0.95);
    EXPECT_LT(plan_reaches_level(workspace, loci, summary.plan.loci, 0.99, more - 1)->probability, 0.95);
}

} // namespace
