// The multiple-step enumeration: its pinned results, and the fast walk against
// the reference form, bit for bit.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/double_bits.h"
#include "model/model_workspace.h"
#include "tests/reference/enumeration_run.h"
#include "tests/reference/replicate_enumeration_reference.h"

namespace {

// The stores of the computations of every test here; the tests run one after another.
model_workspace workspace;

// Enumerates both halves from the given first depth outcome codes of each.
enumeration_sums run_from(std::int32_t ms, std::int32_t ns, double r1, double r2, bool reference,
                          std::int32_t depth = 0, const std::int8_t *het_prefix = nullptr,
                          const std::int8_t *hom_prefix = nullptr)
{
    return run_enumeration(workspace, reference ? REFERENCE_FORM : FAST_WALK, ms, ns, r1, r2, depth, het_prefix,
                           hom_prefix);
}

enumeration_sums run(std::int32_t ms, std::int32_t ns, double r1, double r2)
{
    return run_from(ms, ns, r1, r2, false);
}

void expect_same_bits(const enumeration_sums &fast, const enumeration_sums &reference,
                      const std::string &where)
{
    EXPECT_EQ(bits_of(fast.het_expected_replicates), bits_of(reference.het_expected_replicates)) << where;
    EXPECT_EQ(bits_of(fast.het_reliability), bits_of(reference.het_reliability)) << where;
    EXPECT_EQ(bits_of(fast.hom_expected_replicates), bits_of(reference.hom_expected_replicates)) << where;
    EXPECT_EQ(bits_of(fast.hom_reliability), bits_of(reference.hom_reliability)) << where;
}

// Probabilities with zero factors (0, 1, -0), exact halves, irregular values whose
// products round at every step, and a value a rounding error below 0, as a grid
// walked down to 0 can give.
const double PROBABILITIES[] = {0.0,   1.0,         0.5,         0.75,       0.875,
                                0.9,   0.123456789, 0.987654321, 1.0 / 3,    0.7071067811865476,
                                -0.0,  -2.7755575615628914e-17};

TEST(ReplicateEnumeration, FastWalkEqualsTheReferenceForm)
{
    for (double r : PROBABILITIES)
        for (std::int32_t ns = 1; ns <= 10; ns++)
            for (std::int32_t ms = 1; ms <= ns; ms++) {
                // R2 differs from R1 so that a mix-up of the two shows.
                double r2 = 1 - r / 2;
                std::string where = "ms " + std::to_string(ms) + " ns " + std::to_string(ns) +
                                    " R1 " + std::to_string(r) + " R2 " + std::to_string(r2);
                expect_same_bits(run_from(ms, ns, r, r2, false), run_from(ms, ns, r, r2, true), where);
                if (HasFailure())
                    return;
            }
}

TEST(ReplicateEnumeration, FastWalkEqualsTheReferenceFormOnDeeperTrees)
{
    // Deeper trees are summed from larger subtrees, in three ways; with 0.875 many
    // terms fall halfway between the values an accumulator can take, which makes
    // the second way, as runs, the usual one. At the greatest ns the trees are
    // narrow but a hundred replicates deep.
    struct {
        std::int32_t ms, ns;
        double r;
    } const cases[] = {{1, 14, 0.123456789}, {5, 14, 0.123456789}, {8, 14, 0.123456789}, {13, 14, 0.123456789},
                       {14, 14, 0.123456789}, {5, 14, 0.875},      {8, 14, 0.875},       {9, 16, 0.875},
                       {99, 100, 0.875},      {100, 100, 0.5}};
    for (const auto &c : cases) {
        std::string where =
            "ms " + std::to_string(c.ms) + " ns " + std::to_string(c.ns) + " R " + std::to_string(c.r);
        expect_same_bits(run_from(c.ms, c.ns, c.r, c.r, false), run_from(c.ms, c.ns, c.r, c.r, true), where);
    }
}

TEST(ReplicateEnumeration, FastWalkEqualsTheReferenceFormWithTailsOfTheGreatestHeight)
{
    // Only at ns = 20 do the tails reach their greatest height: 11 replicates
    // below roots at depth 9, with lists of height 7 below those the grids
    // refuse. At ms = 3, 4 and 18 the trees stay small enough for the reference
    // form (under 400000 partial sequences) and still hold hundreds of such
    // tails or more; at 0.875 nearly all are summed as runs, at the other values
    // most are summed on the grids.
    for (std::int32_t ms : {3, 4, 18})
        for (double r : {0.123456789, 0.5, 0.875, 0.9}) {
            double r2 = 1 - r / 2;
            std::string where = "ms " + std::to_string(ms) + " ns 20 R1 " + std::to_string(r);
            expect_same_bits(run_from(ms, 20, r, r2, false), run_from(ms, 20, r, r2, true), where);
        }
}

TEST(ReplicateEnumeration, FastWalkEqualsTheReferenceFormWhereTermsLieHalfway)
{
    // At R1 = 0.875 and 0.625 most tails have terms halfway between the values
    // an accumulator can take and are summed as runs, subtree by subtree; at
    // 0.3713 and 0.8 few, at 0.75 none. ms = 12 as at the calculator's worst
    // case, with an ns at which the reference form stays quick (at ns = 14 the
    // grids take nearly every tail).
    for (double r : {0.3713, 0.8, 0.875, 0.625, 0.75})
        expect_same_bits(run_from(12, 15, r, 0.8191, false), run_from(12, 15, r, 0.8191, true),
                         "ms 12 ns 15 R1 " + std::to_string(r));
}

TEST(ReplicateEnumeration, HomozygoteSubtreesAddedAsAWholeEqualTheReferenceForm)
{
    // From ns = 9 on, the lowest levels of the homozygote tree are added as
    // subtrees of up to 16 levels. At 0.5, 0.75 and 0.875 the products are
    // exact and many terms lie halfway between the values an accumulator can
    // take; at values near 1 and near 1 - 2^-53 one factor is tiny; the others
    // round at every step, 0.7891 among the most costly trees of a scan. The
    // prefix starts the walk below the root, with the counts it gives.
    const std::int8_t prefix[] = {0, 1, 1};
    for (std::int32_t ns : {9, 12, 17, 20})
        for (std::int32_t ms : {1, ns / 2, ns / 2 + 1, ns - 2, ns})
            for (double r2 : {0.5, 0.75, 0.875, 0.6, 0.7891, 0.95, 0.99999, 1 - 0x1p-53})
                for (std::int32_t depth : {0, 3}) {
                    const outcome_prefix start = {prefix, depth};
                    genotype_sums fast = enumerate_homozygote(ms, ns, r2, start);
                    genotype_sums reference = reference_enumerate_homozygote(ms, ns, r2, start);
                    std::string where = "ms " + std::to_string(ms) + " ns " + std::to_string(ns) + " R2 " +
                                        std::to_string(r2) + " prefix " + std::to_string(depth);
                    EXPECT_EQ(bits_of(fast.expected_replicates), bits_of(reference.expected_replicates)) << where;
                    EXPECT_EQ(bits_of(fast.reliability), bits_of(reference.reliability)) << where;
                }
}

TEST(ReplicateEnumeration, EnumerationFromAGivenPrefix)
{
    const std::int8_t het_prefix[] = {1, 0, 2};
    const std::int8_t hom_prefix[] = {0, 1, 0};
    for (std::int32_t depth = 0; depth <= 3; depth++)
        expect_same_bits(run_from(4, 9, 0.3, 0.8, false, depth, het_prefix, hom_prefix),
                         run_from(4, 9, 0.3, 0.8, true, depth, het_prefix, hom_prefix),
                         "depth " + std::to_string(depth));
}

TEST(ReplicateEnumeration, PinnedResults)
{
    struct {
        std::int32_t ms, ns;
        double r1, r2;
        enumeration_sums expected;
    } const cases[] = {
        // ms = ns = 3 at 0.5: the homozygote always stops after its first replicate.
        {3, 3, 0.5, 0.5, {1.75, 0.125, 1, 0.5}},
        {2, 4, 0.5, 0.75, {3.03125, 0.8984375, 3.5625, 0.73828125}},
        {2, 4, 0, 0.5, {3.75, 0.375, 3.75, 0.3125}},
    };
    for (const auto &c : cases) {
        enumeration_sums got = run(c.ms, c.ns, c.r1, c.r2);
        std::string where = "ms " + std::to_string(c.ms) + " ns " + std::to_string(c.ns);
        EXPECT_EQ(got.het_expected_replicates, c.expected.het_expected_replicates) << where;
        EXPECT_EQ(got.het_reliability, c.expected.het_reliability) << where;
        EXPECT_EQ(got.hom_expected_replicates, c.expected.hom_expected_replicates) << where;
        EXPECT_EQ(got.hom_reliability, c.expected.hom_reliability) << where;
    }
}

TEST(ReplicateEnumeration, OneReplicateEach)
{
    enumeration_sums got = run(1, 1, 0.8, 0.9);
    EXPECT_DOUBLE_EQ(got.het_expected_replicates, 1);
    EXPECT_EQ(got.het_reliability, 0.8);
    EXPECT_DOUBLE_EQ(got.hom_expected_replicates, 1);
    EXPECT_EQ(got.hom_reliability, 0.9);
}

TEST(ReplicateEnumeration, FaultlessReplicates)
{
    // R1 = 1: only the all-both sequence has a probability, and it stops at ms.
    // R2 = 1: only the all-clean one, stopping when F <= L at ns - ms + 1.
    for (std::int32_t ns = 1; ns <= 20; ns += 3)
        for (std::int32_t ms = 1; ms <= ns; ms += 2) {
            enumeration_sums got = run(ms, ns, 1, 1);
            std::string where = "ms " + std::to_string(ms) + " ns " + std::to_string(ns);
            EXPECT_EQ(got.het_expected_replicates, ms) << where;
            EXPECT_EQ(got.het_reliability, 1) << where;
            EXPECT_EQ(got.hom_expected_replicates, ns - ms + 1) << where;
            EXPECT_EQ(got.hom_reliability, 1) << where;
        }
}

TEST(ReplicateEnumeration, HomozygoteStoppingOnTheCleanCountIsNotReliable)
{
    // ms = 2, ns = 4: after 1, 1, 1 the clean count Z = 0 is at most L = 0 while
    // F = 3 is not, so the sequence stops unreliable with 3 * (1 - R2)^3 = 3 / 64.
    const std::int8_t het_prefix[] = {0, 0, 0};
    const std::int8_t hom_prefix[] = {1, 1, 1};
    enumeration_sums got = run_from(2, 4, 0.5, 0.75, false, 3, het_prefix, hom_prefix);
    EXPECT_EQ(got.hom_expected_replicates, 3.0 / 64);
    EXPECT_EQ(got.hom_reliability, 0);
}

} // namespace
