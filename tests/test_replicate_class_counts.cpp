// The multiple-step sums from class counts: the counts themselves, exact
// rational results at dyadic probabilities, and agreement with the exhaustive
// walk wherever the walk can be run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "model/model_workspace.h"
#include "model/replicate_class_counts.h"
#include "tests/reference/enumeration_run.h"

namespace {

// The stores of the computations of every test here; the tests run one after another.
model_workspace workspace;

enumeration_sums run(std::int32_t ms, std::int32_t ns, double r1, double r2, bool aggregated)
{
    return run_enumeration(workspace, aggregated ? CLASS_SUMS : FAST_WALK, ms, ns, r1, r2);
}

const class_counts &heterozygote_counts_for(std::int32_t ms, std::int32_t ns)
{
    return *heterozygote_class_counts(workspace, {ms, ns});
}

const class_counts &homozygote_counts_for(std::int32_t ms, std::int32_t ns)
{
    return *homozygote_class_counts(workspace, {ms, ns});
}

std::string pair_text(std::int32_t ms, std::int32_t ns)
{
    return "ms " + std::to_string(ms) + " ns " + std::to_string(ns);
}

std::int64_t power(std::int64_t base, std::int32_t exponent)
{
    std::int64_t result = 1;
    for (std::int32_t e = 0; e < exponent; e++)
        result *= base;
    return result;
}

TEST(ReplicateClassCounts, EveryFullSequenceStopsInExactlyOneClass)
{
    // A sequence that stops at depth d stands for 3^(ns - d) (homozygote
    // 2^(ns - d)) sequences of full length, and each of those stops once.
    for (std::int32_t ns = 1; ns <= CLASS_COUNTS_MAX_NS; ns++)
        for (std::int32_t ms = 1; ms <= ns; ms++) {
            for (std::int32_t outcomes : {3, 2}) {
                const class_counts &counts =
                    outcomes == 3 ? heterozygote_counts_for(ms, ns) : homozygote_counts_for(ms, ns);
                std::int64_t full_sequences = 0;
                std::int32_t last_depth = 0;
                for (std::int32_t c = 0; c < counts.class_total; c++) {
                    const sequence_class &group = counts.classes[c];
                    ASSERT_GE(group.depth, last_depth) << pair_text(ms, ns);
                    ASSERT_LE(group.reliable_sequences, group.sequences) << pair_text(ms, ns);
                    full_sequences += group.sequences * power(outcomes, ns - group.depth);
                    last_depth = group.depth;
                }
                EXPECT_EQ(full_sequences, power(outcomes, ns)) << pair_text(ms, ns) << " outcomes " << outcomes;
            }
        }
}

TEST(ReplicateClassCounts, PartialSequencesOfTheLargestCalculatorTrees)
{
    // At ns = 20 the heterozygote walk is largest at ms = 12, with about 1.9e9
    // partial sequences, and the homozygote one at ms = 9, with about 1.1e6.
    std::int32_t het_worst = 1, hom_worst = 1;
    for (std::int32_t ms = 2; ms <= 20; ms++) {
        if (heterozygote_counts_for(ms, 20).partial_sequences >
            heterozygote_counts_for(het_worst, 20).partial_sequences)
            het_worst = ms;
        if (homozygote_counts_for(ms, 20).partial_sequences > homozygote_counts_for(hom_worst, 20).partial_sequences)
            hom_worst = ms;
    }
    EXPECT_EQ(het_worst, 12);
    EXPECT_EQ(hom_worst, 9);
    EXPECT_NEAR(double(heterozygote_counts_for(12, 20).partial_sequences), 1.9e9, 0.05e9);
    EXPECT_NEAR(double(homozygote_counts_for(9, 20).partial_sequences), 1.1e6, 0.05e6);
    // ms = ns = 1: the empty sequence and the three (two) of one replicate.
    EXPECT_EQ(heterozygote_counts_for(1, 1).partial_sequences, 4);
    EXPECT_EQ(homozygote_counts_for(1, 1).partial_sequences, 3);
}

// The multiple-step method walked in the plainest form, sequence by sequence,
// with the stop rules as they read: a heterozygote stops reliable once both
// allele counts have reached ms, and unreliable once either can no longer reach
// it in the replicates left, or at ns; a homozygote stops unreliable once both
// counts have reached ms, and otherwise once either count can no longer reach ms,
// or at ns, reliable exactly when the false-allele count can no longer reach it.
// Each outcome multiplies the weight of the sequence by its factor; a sequence
// that stops with left replicates to spare counts total^left times, so that with
// whole-number factors out of total per replicate the sums are numerators over
// total^ns, and with probabilities as factors (total 1) they are the sums.
template <typename number>
struct plain_sums {
    number expected = 0, reliability = 0;
};

template <typename number>
number scaled_weight(number weight, number total, std::int32_t left)
{
    for (std::int32_t i = 0; i < left; i++)
        weight = weight * total;
    return weight;
}

template <typename number>
void walk_heterozygote_plainly(std::int32_t ms, std::int32_t ns, std::int32_t depth, std::int32_t a, std::int32_t b,
                               number weight, number both, number one_allele, number total, plain_sums<number> &sums)
{
    std::int32_t left = ns - depth;
    bool reliable = a >= ms && b >= ms;
    if (reliable || a + left < ms || b + left < ms || depth == ns) {
        number scaled = scaled_weight(weight, total, left);
        sums.expected = sums.expected + number(depth) * scaled;
        if (reliable)
            sums.reliability = sums.reliability + scaled;
        return;
    }
    walk_heterozygote_plainly(ms, ns, depth + 1, a + 1, b, weight * one_allele, both, one_allele, total, sums);
    walk_heterozygote_plainly(ms, ns, depth + 1, a + 1, b + 1, weight * both, both, one_allele, total, sums);
    walk_heterozygote_plainly(ms, ns, depth + 1, a, b + 1, weight * one_allele, both, one_allele, total, sums);
}

template <typename number>
void walk_homozygote_plainly(std::int32_t ms, std::int32_t ns, std::int32_t depth, std::int32_t z, std::int32_t f,
                             number weight, number clean, number false_allele, number total, plain_sums<number> &sums)
{
    std::int32_t left = ns - depth;
    bool stops = (z >= ms && f >= ms) || z + left < ms || f + left < ms || depth == ns;
    if (stops) {
        number scaled = scaled_weight(weight, total, left);
        sums.expected = sums.expected + number(depth) * scaled;
        if (!(z >= ms && f >= ms) && f + left < ms)
            sums.reliability = sums.reliability + scaled;
        return;
    }
    walk_homozygote_plainly(ms, ns, depth + 1, z + 1, f, weight * clean, clean, false_allele, total, sums);
    walk_homozygote_plainly(ms, ns, depth + 1, z, f + 1, weight * false_allele, clean, false_allele, total, sums);
}

double quotient(std::int64_t numerator, std::int64_t denominator)
{
    return double(numerator) / double(denominator);
}

TEST(AggregatedEnumeration, EqualsExactRationalsAtDyadicProbabilities)
{
    // R = numerator / 2^k: a heterozygote replicate weighs 2 numerator (both
    // alleles) or 2^k - numerator (one allele) out of 2^(k + 1), a homozygote one
    // numerator (clean) or 2^k - numerator (false allele) out of 2^k. Every class
    // term and every partial sum is then a double without rounding.
    struct {
        std::int64_t r1_numerator, r2_numerator, denominator;
    } const probabilities[] = {{1, 1, 2}, {5, 7, 8}, {2, 3, 8}, {0, 3, 4}, {4, 4, 4}, {13, 9, 16}};
    for (const auto &p : probabilities)
        for (std::int32_t ns = 1; ns <= 8; ns++)
            for (std::int32_t ms = 1; ms <= ns; ms++) {
                double r1 = quotient(p.r1_numerator, p.denominator);
                double r2 = quotient(p.r2_numerator, p.denominator);
                plain_sums<std::int64_t> het, hom;
                walk_heterozygote_plainly<std::int64_t>(ms, ns, 0, 0, 0, 1, 2 * p.r1_numerator,
                                                        p.denominator - p.r1_numerator, 2 * p.denominator, het);
                walk_homozygote_plainly<std::int64_t>(ms, ns, 0, 0, 0, 1, p.r2_numerator,
                                                      p.denominator - p.r2_numerator, p.denominator, hom);
                std::int64_t het_denominator = power(2 * p.denominator, ns);
                std::int64_t hom_denominator = power(p.denominator, ns);
                enumeration_sums got = run(ms, ns, r1, r2, true);
                std::string where = pair_text(ms, ns) + " R1 " + std::to_string(r1) + " R2 " + std::to_string(r2);
                EXPECT_EQ(got.het_expected_replicates, quotient(het.expected, het_denominator)) << where;
                EXPECT_EQ(got.het_reliability, quotient(het.reliability, het_denominator)) << where;
                EXPECT_EQ(got.hom_expected_replicates, quotient(hom.expected, hom_denominator)) << where;
                EXPECT_EQ(got.hom_reliability, quotient(hom.reliability, hom_denominator)) << where;
                if (HasFailure())
                    return;
            }
}

TEST(AggregatedEnumeration, AgreesWithTheWalkInDoubleAndInExtendedPrecision)
{
    // The exhaustive walk adds one term per stopping sequence (fewer than the
    // partial sequences it visits, up to 3e6 at ns = 14), and its sums carry
    // up to (terms + ns + 1) roundings of 2^-53 relative: about 2e-11 is seen. The
    // same walk in long double is within 3e-13 of the exact sums, the aggregated
    // form within a few 1e-16.
    struct {
        double r1, r2;
    } const probabilities[] = {{0.3713, 0.8191}, {0.9, 0.55}, {0.123456789, 0.999}, {0.7071067811865476, 0.6},
                               {0, 1}, {1, 0.5}};
    const double unit_roundoff = std::ldexp(1.0, -53);
    for (const auto &p : probabilities)
        for (std::int32_t ns = 1; ns <= 14; ns++)
            for (std::int32_t ms = 1; ms <= ns; ms++) {
                enumeration_sums walked = run(ms, ns, p.r1, p.r2, false);
                enumeration_sums aggregated = run(ms, ns, p.r1, p.r2, true);
                plain_sums<long double> het, hom;
                long double r1 = p.r1, r2 = p.r2;
                walk_heterozygote_plainly<long double>(ms, ns, 0, 0, 0, 1, r1, (1 - r1) * 0.5L, 1, het);
                walk_homozygote_plainly<long double>(ms, ns, 0, 0, 0, 1, r2, 1 - r2, 1, hom);

                const double aggregated_sums[] = {aggregated.het_expected_replicates, aggregated.het_reliability,
                                                  aggregated.hom_expected_replicates, aggregated.hom_reliability};
                const double walked_sums[] = {walked.het_expected_replicates, walked.het_reliability,
                                              walked.hom_expected_replicates, walked.hom_reliability};
                const long double extended_sums[] = {het.expected, het.reliability, hom.expected, hom.reliability};
                const std::int64_t terms[] = {heterozygote_counts_for(ms, ns).partial_sequences,
                                              heterozygote_counts_for(ms, ns).partial_sequences,
                                              homozygote_counts_for(ms, ns).partial_sequences,
                                              homozygote_counts_for(ms, ns).partial_sequences};
                std::string where =
                    pair_text(ms, ns) + " R1 " + std::to_string(p.r1) + " R2 " + std::to_string(p.r2);
                for (int s = 0; s < 4; s++) {
                    double extended = double(extended_sums[s]);
                    EXPECT_NEAR(aggregated_sums[s], extended, 1e-12 * std::fabs(extended)) << where << " sum " << s;
                    double walk_rounding = double(terms[s] + ns + 1) * unit_roundoff * std::fabs(walked_sums[s]);
                    EXPECT_NEAR(aggregated_sums[s], walked_sums[s], walk_rounding) << where << " sum " << s;
                }
                if (HasFailure())
                    return;
            }
}

TEST(AggregatedEnumeration, FaultlessReplicatesAtTheScansLargestApproaches)
{
    // R1 = 1 stops every heterozygote at ms with both alleles; R2 = 1 stops every
    // homozygote, reliable, at ns - ms + 1.
    for (std::int32_t ns = 15; ns <= CLASS_COUNTS_MAX_NS; ns++)
        for (std::int32_t ms = 1; ms <= ns; ms += 3) {
            enumeration_sums got = run(ms, ns, 1, 1, true);
            EXPECT_EQ(got.het_expected_replicates, ms) << pair_text(ms, ns);
            EXPECT_EQ(got.het_reliability, 1) << pair_text(ms, ns);
            EXPECT_EQ(got.hom_expected_replicates, ns - ms + 1) << pair_text(ms, ns);
            EXPECT_EQ(got.hom_reliability, 1) << pair_text(ms, ns);
        }
}

} // namespace
