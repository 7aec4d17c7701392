// The planner's parts: each locus's figures against the calculator's
// multiple-step sums, the profile against exact rationals summed over every
// outcome of the loci, the search against brute force over every choice and
// against every uniform plan, and the Monte Carlo against the beta
// distribution where one locus makes it one-dimensional; the reported P(correct)
// and its product at a rounding boundary against the exact sums.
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
#include "engine/plans/assured_plan.h"
#include "engine/plans/plan_certainty.h"
#include "engine/plans/plan_search.h"
#include "engine/plans/profile_distribution.h"
#include "engine/plans/settled_plan_figures.h"
#include "model/reported_expected_replicates.h"
#include "plan/study_loci.h"
#include "engine/plans/study_summary.h"
#include "tests/reference/plan_search_reference.h"

namespace {

using boost::multiprecision::cpp_int;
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

// The frontier search against the search that sorts every partial plan, on
// studies of 30 loci that differ, at levels near and far from reach.
TEST(PlanSearch, IsTheSortingSearchsPlanOnThirtyLoci)
{
    std::mt19937_64 generator(23);
    struct study_case {
        double r1_low, r1_high, h_low, h_high, level;
    };
    const study_case cases[] = {{0.75, 0.99, 0.2, 0.9, 0.99}, {0.6, 0.8, 0.4, 0.6, 0.95},
                                {0.85, 0.99, 0.9, 0.98, 0.999}, {0.7, 0.95, 0.0, 0.3, 0.99}};
    for (const study_case &c : cases) {
        std::uniform_real_distribution<double> r1(c.r1_low, c.r1_high), r2(0.8, 0.99), h(c.h_low, c.h_high),
            failure(0, 0.4);
        std::vector<locus_values> loci;
        for (int i = 0; i < 30; i++)
            loci.push_back(locus_of(r1(generator), r2(generator), h(generator), failure(generator)));
        SCOPED_TRACE(testing::Message() << c.r1_low << " " << c.h_low << " " << c.level);
        const std::vector<std::vector<locus_option>> options = options_of(loci);
        const study_plan searched = cheapest_plan(options, c.level);
        const study_plan sorted = reference_cheapest_plan(options, c.level);
        ASSERT_TRUE(sorted.reached);
        ASSERT_TRUE(searched.reached);
        EXPECT_EQ(searched.tolerance, 0);
        EXPECT_EQ(searched.pcrs_per_sample, sorted.pcrs_per_sample);
        EXPECT_EQ(searched.p_all_correct, sorted.p_all_correct);
    }
}

// Every sample heterozygous (or homozygous), 100 loci alike or not: the
// options of ms = 1 differ by ever smaller steps at one rate, and the exact
// frontier would grow without end. The search stays within its bound and
// finds a plan within its tolerance of the cheapest, no dearer than the best
// uniform plan.
TEST(PlanSearch, StaysBoundedWhereEverySampleIsOfOneKind)
{
    std::mt19937_64 generator(3);
    std::uniform_real_distribution<double> r1(0.78, 0.97), r2(0.86, 0.99);
    for (double h : {1.0, 0.0}) {
        std::vector<locus_values> alike(100, locus_of(0.9, 0.95, h)), varied;
        for (int i = 0; i < 100; i++)
            varied.push_back(locus_of(r1(generator), r2(generator), h, 0.1));
        for (const std::vector<locus_values> *study : {&alike, &varied}) {
            SCOPED_TRACE(testing::Message() << "heterozygosity " << h << (study == &alike ? ", alike" : ", varied"));
            const std::vector<std::vector<locus_option>> options = options_of(*study);
            const study_plan plan = cheapest_plan(options, 0.99);
            const study_plan uniform = cheapest_uniform_plan(options, 0.99);
            ASSERT_TRUE(plan.reached);
            EXPECT_FALSE(plan.beyond_bound);
            EXPECT_GE(plan.p_all_correct, 0.99);
            EXPECT_LE(plan.pcrs_per_sample, uniform.pcrs_per_sample);
            EXPECT_LE(plan.tolerance, PLAN_SEARCH_TOLERANCE * uniform.pcrs_per_sample);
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
    locus.r1_posterior = jeffreys_posterior(locus.r1_count);
    locus.r2_posterior = jeffreys_posterior(locus.r2_count);
    const std::vector<locus_values> loci = {locus};
    model_workspace workspace;
    const study_summary summary = summarize_study(workspace, loci, plan_request{});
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
    // One locus's part of the level is the level itself: its share is the plan's.
    EXPECT_EQ(summary.locus_assurance, std::vector<double>{certainty.probability});
    // Seeded: the same figures again.
    plan_certainty again;
    ASSERT_TRUE(plan_certainty_over(workspace, loci, summary.plan.loci,
                                    draw_posteriors(loci, {}, CERTAINTY_DRAWS, CERTAINTY_SEED), 0.99, again));
    EXPECT_EQ(again.probability, certainty.probability);
    // Less sure than 0.95: the more replicates of the locus, in the shares
    // expected, that bring it to 0.95, and one fewer does not.
    ASSERT_EQ(summary.limiting, std::vector<std::size_t>{0});
    const std::int64_t k = summary.more_replicates;
    ASSERT_GT(k, 0);
    for (std::int64_t extra : {k, k - 1}) {
        plan_certainty with;
        ASSERT_TRUE(plan_certainty_over(workspace, loci, summary.plan.loci,
                                        draw_posteriors(loci, {{double(extra), double(extra)}}, CERTAINTY_DRAWS,
                                                        CERTAINTY_SEED),
                                        0.99, with));
        EXPECT_EQ(with.probability >= 0.95, extra == k) << extra;
    }
    // More replicates in the expected shares narrow the posterior: the
    // probability moves towards 0 or 1.
    plan_certainty more;
    ASSERT_TRUE(plan_certainty_over(workspace, loci, summary.plan.loci,
                                    draw_posteriors(loci, {{400, 400}}, CERTAINTY_DRAWS, CERTAINTY_SEED), 0.99, more));
    EXPECT_GT(std::fabs(more.probability - 0.5), std::fabs(certainty.probability - 0.5));
}

// Loci of a pilot with their posteriors: wide where the pilot is small.
std::vector<locus_values> pilot_loci(std::size_t count, std::int64_t replicates, std::uint64_t seed)
{
    std::mt19937_64 generator(seed);
    std::uniform_real_distribution<double> r1(0.6, 0.9), r2(0.9, 0.99), h(0.3, 0.9);
    std::vector<locus_values> loci;
    for (std::size_t i = 0; i < count; i++) {
        locus_values locus = locus_of(0, 0, h(generator), 0.2);
        locus.counted = true;
        locus.r1_count = {std::int64_t(double(replicates) * r1(generator)), replicates};
        locus.r2_count = {std::int64_t(double(replicates) * r2(generator)), replicates};
        locus.r1_posterior = jeffreys_posterior(locus.r1_count);
        locus.r2_posterior = jeffreys_posterior(locus.r2_count);
        loci.push_back(locus);
    }
    // Lower limits about those of a pilot.
    const std::vector<locus_values> limits = loci_at_quantile(loci, 0.03);
    for (std::size_t i = 0; i < loci.size(); i++) {
        loci[i].r1 = limits[i].r1;
        loci[i].r2 = limits[i].r2;
    }
    return loci;
}

// The assured plan's assurance, from the search's draws, against an
// independent Monte Carlo of another seed: within three standard errors of
// the two. And no plan of the family searched is cheaper with the assurance
// reached: no quantile plan nor the plan at the lower limits, no locus moved
// to a cheaper candidate, no pair of loci one up to PLAN_PAIR_STEPS
// candidates cheaper and the other dearer.
TEST(PlanAssurance, IsReachedAndNoPlanOfTheFamilyIsCheaper)
{
    model_workspace workspace;
    for (std::uint64_t seed : {1u, 2u}) {
        const std::vector<locus_values> loci = pilot_loci(8, 60, seed);
        const posterior_draws draws = draw_posteriors(loci, {}, CERTAINTY_DRAWS, CERTAINTY_SEED);
        const assured_plan plan = cheapest_assured_plan(workspace, loci, 0.99, 0.95, draws);
        ASSERT_TRUE(plan.found) << seed;
        EXPECT_GE(plan.certainty.probability, 0.95);
        plan_certainty independent;
        ASSERT_TRUE(plan_certainty_over(workspace, loci, plan.plan.loci, draw_posteriors(loci, {}, 20000, seed + 99),
                                        0.99, independent));
        const double error = std::hypot(plan.certainty.standard_error, independent.standard_error);
        EXPECT_NEAR(independent.probability, plan.certainty.probability, 3 * error);

        auto assurance = [&](const std::vector<locus_option> &choice) {
            plan_certainty c;
            EXPECT_TRUE(plan_certainty_over(workspace, loci, choice, draws, 0.99, c));
            return c.probability;
        };
        auto pcrs = [](const std::vector<locus_option> &choice) { return plan_of(choice, 0.99).pcrs_per_sample; };
        const double cost = pcrs(plan.plan.loci);
        std::vector<double> starts = PLAN_QUANTILES;
        starts.push_back(0); // the plan at the lower limits
        for (double q : starts) {
            std::vector<std::vector<locus_option>> options;
            ASSERT_TRUE(locus_options(workspace, q > 0 ? loci_at_quantile(loci, q) : loci, options));
            const study_plan at_q = cheapest_plan(options, 0.99);
            if (!at_q.reached)
                continue;
            std::vector<locus_option> choice(loci.size());
            for (std::size_t i = 0; i < loci.size(); i++)
                for (const locus_option &o : plan.options[i])
                    if (o.ms == at_q.loci[i].ms && o.ns == at_q.loci[i].ns)
                        choice[i] = o;
            if (assurance(choice) >= 0.95) {
                EXPECT_GE(pcrs(choice), cost) << "q = " << q;
            }
        }
        const std::size_t loci_count = loci.size();
        std::vector<std::size_t> at(loci_count);
        for (std::size_t i = 0; i < loci_count; i++)
            for (std::size_t k = 0; k < plan.candidates[i].size(); k++) {
                const locus_option &o = plan.options[i][std::size_t(plan.candidates[i][k])];
                if (o.ms == plan.plan.loci[i].ms && o.ns == plan.plan.loci[i].ns)
                    at[i] = k;
            }
        auto option = [&](std::size_t i, std::size_t k) { return plan.options[i][std::size_t(plan.candidates[i][k])]; };
        for (std::size_t i = 0; i < loci_count; i++) {
            for (std::size_t k = 0; k < at[i]; k++) {
                std::vector<locus_option> moved = plan.plan.loci;
                moved[i] = option(i, k);
                if (pcrs(moved) < cost) {
                    EXPECT_LT(assurance(moved), 0.95) << "locus " << i << " to candidate " << k;
                }
            }
            for (std::size_t down = 1; down <= PLAN_PAIR_STEPS && down <= at[i]; down++)
                for (std::size_t j = 0; j < loci_count; j++)
                    for (std::size_t up = 1; j != i && up <= PLAN_PAIR_STEPS && at[j] + up < plan.candidates[j].size();
                         up++) {
                        std::vector<locus_option> moved = plan.plan.loci;
                        moved[i] = option(i, at[i] - down);
                        moved[j] = option(j, at[j] + up);
                        if (pcrs(moved) < cost) {
                            EXPECT_LT(assurance(moved), 0.95) << "loci " << i << " and " << j;
                        }
                    }
        }
    }
}

// The search tells how far it has come: every start and locus counted in
// order, then each move of its improvement with the PCRs of the plan at
// hand, the last the plan's own.
TEST(PlanAssurance, TellsHowFarItsSearchHasCome)
{
    model_workspace workspace;
    const std::vector<locus_values> loci = pilot_loci(8, 60, 1);
    std::vector<assured_progress> told;
    assured_search_space space;
    const assured_plan plan =
        cheapest_assured_plan(workspace, loci, 0.99, 0.95, draw_posteriors(loci, {}, CERTAINTY_DRAWS, CERTAINTY_SEED),
                              space, [&](const assured_progress &progress) { told.push_back(progress); });
    ASSERT_TRUE(plan.found);
    const std::size_t counted = PLAN_QUANTILES.size() + 1 + loci.size();
    ASSERT_EQ(told.size(), counted + 1 + std::size_t(plan.moves) + 1);
    for (std::size_t k = 0; k <= counted; k++) {
        EXPECT_FALSE(told[k].improving) << k;
        EXPECT_EQ(told[k].starts_done + told[k].loci_done, std::int32_t(k));
        EXPECT_EQ(told[k].starts + told[k].loci, std::int32_t(counted));
    }
    for (std::size_t m = 0; m <= std::size_t(plan.moves); m++) {
        EXPECT_TRUE(told[counted + 1 + m].improving);
        EXPECT_EQ(told[counted + 1 + m].moves, std::int32_t(m));
    }
    EXPECT_NEAR(told.back().pcrs, plan.plan.pcrs_per_sample, 1e-9 * plan.plan.pcrs_per_sample);
    if (plan.moves > 0) {
        EXPECT_LT(told.back().pcrs, told[counted + 1].pcrs);
    }
}

// The figure's curve is the plan of the same kind as the one it marks: at
// the plan's own level it costs what the plan costs, with the assurance or
// without, uniform or not.
TEST(PlanCurve, PassesThroughThePlanItMarks)
{
    model_workspace workspace;
    const std::vector<locus_values> loci = pilot_loci(6, 60, 3);
    for (double assurance : {0.95, 0.0})
        for (bool uniform : {false, true}) {
            SCOPED_TRACE(testing::Message() << assurance << " " << uniform);
            plan_request request;
            request.assurance = assurance;
            request.uniform = uniform;
            const study_summary summary = summarize_study(workspace, loci, request);
            ASSERT_TRUE(summary.plan.reached);
            std::vector<double> pcrs;
            int done = 0;
            ASSERT_TRUE(plan_pcrs_at_levels(workspace, loci, request, {0.9, request.level}, [&] { done++; }, pcrs));
            EXPECT_EQ(done, 2);
            EXPECT_NEAR(pcrs[1], summary.plan.pcrs_per_sample, 1e-9 * summary.plan.pcrs_per_sample);
            EXPECT_LE(pcrs[0], pcrs[1]);
        }
}

// The exact sum of a multiple-step reliability as a rational.
cpp_rational exact_reliability(model_workspace &workspace, genotype_half half, std::int32_t ms, std::int32_t ns,
                               double r)
{
    const std::optional<dyadic> sum = exact_multiple_step_sum(workspace, RELIABILITY, half, {ms, ns}, r);
    EXPECT_TRUE(sum.has_value());
    cpp_rational value = cpp_rational(sum->numerator);
    return sum->exponent >= 0 ? value * cpp_rational(cpp_int(1) << unsigned(sum->exponent))
                              : value / cpp_rational(cpp_int(1) << unsigned(-sum->exponent));
}

// value * 10^5 rounded to a whole number (no ties arise here).
cpp_int five_decimals_of(const cpp_rational &value)
{
    const cpp_rational scaled = value * 100000 + cpp_rational(1, 2);
    return boost::multiprecision::numerator(scaled) / boost::multiprecision::denominator(scaled);
}

TEST(PlanSettledFigures, PCorrectAndItsProductShowTheExactDecimalsAtARoundingBoundary)
{
    // R1 and R2 exact in binary, 2 of 3 replicates: H chosen so that the
    // exact P(correct), and then the product of two loci, lies within a few
    // units of 2^-53 of the boundary 0.958005 (of 0.956005 for the product),
    // and the doubles of H around it: the computed figures fall on either
    // side, the settled ones on the exact value's.
    model_workspace workspace;
    const double r1 = 0.75, r2 = 0.875;
    const cpp_rational het = exact_reliability(workspace, HETEROZYGOTE_HALF, 2, 3, r1);
    const cpp_rational hom = exact_reliability(workspace, HOMOZYGOTE_HALF, 2, 3, r2);
    const std::optional<enumeration_sums> sums = reported_sums(workspace, 2, 3, r1, r2);
    ASSERT_TRUE(sums);
    const cpp_rational at_boundary = (hom - cpp_rational(958005, 1000000)) / (hom - het);
    const double h_near = at_boundary.convert_to<double>();
    int computed_wrong = 0;
    for (int step = -12; step <= 12; step++) {
        const double h = h_near + step * 0x1p-53;
        SCOPED_TRACE(testing::Message() << "h " << h);
        const cpp_rational exact_p = cpp_rational(h) * het + (1 - cpp_rational(h)) * hom;
        // A second locus that brings the product near 0.956005.
        const cpp_rational second_target = cpp_rational(956005, 1000000) / exact_p;
        const double h2 = ((hom - second_target) / (hom - het)).convert_to<double>();
        const cpp_rational exact_second = cpp_rational(h2) * het + (1 - cpp_rational(h2)) * hom;
        const std::vector<locus_values> loci = {locus_of(r1, r2, h), locus_of(r1, r2, h2)};
        study_plan plan = plan_of({locus_option_of(loci[0], 2, 3, *sums), locus_option_of(loci[1], 2, 3, *sums)}, 0.9);
        const double computed = plan.loci[0].p_correct, computed_product = plan.p_all_correct;
        ASSERT_TRUE(settle_plan_figures(workspace, loci, plan));
        EXPECT_EQ(five_decimals_of(cpp_rational(plan.loci[0].p_correct)), five_decimals_of(exact_p));
        EXPECT_EQ(five_decimals_of(cpp_rational(plan.loci[1].p_correct)), five_decimals_of(exact_second));
        EXPECT_EQ(five_decimals_of(cpp_rational(plan.p_all_correct)), five_decimals_of(exact_p * exact_second));
        computed_wrong += five_decimals_of(cpp_rational(computed)) != five_decimals_of(exact_p) ? 1 : 0;
        computed_wrong += five_decimals_of(cpp_rational(computed_product)) != five_decimals_of(exact_p * exact_second);
    }
    // Some of the figures computed in doubles showed the other side's decimals.
    EXPECT_GT(computed_wrong, 0);
}

} // namespace
