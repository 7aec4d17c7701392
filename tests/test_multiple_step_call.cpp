// The multiple-step rule over real replicates: every sequence of outcomes of
// up to ns replicates, weighed by its probability, against the enumeration of
// the calculator's Function 6; and each decision on a small case.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "model/model_workspace.h"
#include "model/multiple_step_call.h"
#include "model/replicate_enumeration.h"

namespace {

using replicates = std::vector<std::vector<int>>;

// What the rule's calls add up to over every sequence of ns outcomes.
struct rule_shares {
    double expected_replicates = 0; // the amplified replicates used
    double correct = 0;             // confirmed with the true genotype
};

// Every sequence of ns outcomes of a heterozygote (0, 1) (codes 0: allele 0
// alone, 1: both, 2: allele 1 alone) or of a homozygote (0, 0) (codes 0: its
// allele alone, 1: with the false allele 1), the rule applied to each.
rule_shares shares_over_sequences(run_limits run, bool heterozygote, double r)
{
    const int kinds = heterozygote ? 3 : 2;
    const std::vector<std::vector<int>> het_shown = {{0}, {0, 1}, {1}}, hom_shown = {{0}, {0, 1}};
    std::vector<int> codes(std::size_t(run.ns), 0);
    rule_shares shares;
    for (;;) {
        replicates typed;
        double p = 1;
        for (int code : codes) {
            typed.push_back(heterozygote ? het_shown[std::size_t(code)] : hom_shown[std::size_t(code)]);
            p *= heterozygote ? (code == 1 ? r : (1 - r) * 0.5) : (code == 0 ? r : 1 - r);
        }
        replicate_call call = call_replicates(run, typed);
        EXPECT_NE(call.status, call_status::type_more);
        shares.expected_replicates += call.amplified * p;
        bool right = call.status == call_status::confirmed && call.first == 0 && call.second == (heterozygote ? 1 : 0);
        shares.correct += right ? p : 0;
        std::size_t i = 0;
        while (i < codes.size() && ++codes[i] == kinds)
            codes[i++] = 0;
        if (i == codes.size())
            return shares;
    }
}

TEST(MultipleStepCall, HeterozygoteSharesAreTheEnumerations)
{
    model_workspace workspace;
    for (std::int32_t ns = 1; ns <= 8; ns++)
        for (std::int32_t ms = 1; ms <= ns; ms++)
            for (double r1 : {0.5, 0.8, 0.93}) {
                genotype_sums sums = *enumerate_heterozygote(workspace, ms, ns, r1);
                rule_shares shares = shares_over_sequences({ms, ns}, true, r1);
                std::string where = "ms " + std::to_string(ms) + " ns " + std::to_string(ns) + " r1 " + std::to_string(r1);
                EXPECT_NEAR(shares.expected_replicates, sums.expected_replicates, 1e-12) << where;
                EXPECT_NEAR(shares.correct, sums.reliability, 1e-13) << where;
            }
}

// A homozygote's reliability is the enumeration's wherever ns >= 2 ms - 1, and
// so are the replicates typed at ns = 2 ms - 1; with larger ns the rule stops
// a sequence as soon as the false allele reaches ms, where the enumeration
// goes on without any chance of a correct call, so it types fewer. Below
// 2 ms - 1 the rule goes on where the enumeration stops as wrong, so it is
// the more reliable and types more.
TEST(MultipleStepCall, HomozygoteSharesAgainstTheEnumeration)
{
    for (std::int32_t ns = 1; ns <= 10; ns++)
        for (std::int32_t ms = 1; ms <= ns; ms++)
            for (double r2 : {0.5, 0.8, 0.95}) {
                genotype_sums sums = enumerate_homozygote(ms, ns, r2);
                rule_shares shares = shares_over_sequences({ms, ns}, false, r2);
                std::string where = "ms " + std::to_string(ms) + " ns " + std::to_string(ns) + " r2 " + std::to_string(r2);
                if (ns >= 2 * ms - 1)
                    EXPECT_NEAR(shares.correct, sums.reliability, 1e-13) << where;
                else
                    EXPECT_GE(shares.correct, sums.reliability - 1e-13) << where;
                if (ns == 2 * ms - 1)
                    EXPECT_NEAR(shares.expected_replicates, sums.expected_replicates, 1e-12) << where;
                else if (ns > 2 * ms - 1)
                    EXPECT_LE(shares.expected_replicates, sums.expected_replicates + 1e-12) << where;
                else
                    EXPECT_GE(shares.expected_replicates, sums.expected_replicates - 1e-12) << where;
            }
}

// Each decision, at ms = 2, ns = 4 unless said (L = d - 3), and what type_more needs.
TEST(MultipleStepCall, EachDecisionOnASmallCase)
{
    struct case_row {
        const char *what;
        run_limits run;
        replicates typed;
        call_status status;
        call_failure failure;
        int first, second;
        std::int32_t used, amplified, agreeing, needed;
    };
    const call_status C = call_status::confirmed, T = call_status::type_more, F = call_status::failed;
    const call_failure none = call_failure::none;
    const std::vector<case_row> cases = {
        {"nothing typed", {2, 4}, {}, T, none, -1, -1, 0, 0, 0, 2},
        {"nothing typed, ms = 3, ns = 4: a homozygote after 2", {3, 4}, {}, T, none, -1, -1, 0, 0, 0, 2},
        {"one heterozygote replicate", {2, 4}, {{0, 1}}, T, none, -1, -1, 1, 1, 0, 1},
        {"two of both alleles", {2, 4}, {{0, 1}, {0, 1}}, C, none, 0, 1, 2, 2, 2, 0},
        {"both alleles in two, from single ones", {2, 4}, {{0}, {1}, {0, 1}}, C, none, 0, 1, 3, 3, 1, 0},
        {"failed PCRs count as used, not amplified", {2, 4}, {{}, {0, 1}, {}, {0, 1}}, C, none, 0, 1, 4, 2, 2, 0},
        {"replicates after the call are not used", {2, 4}, {{0, 1}, {0, 1}, {0}, {0}}, C, none, 0, 1, 2, 2, 2, 0},
        {"a homozygote: the other allele can no longer reach ms", {2, 4}, {{3}, {3}, {3}}, C, none, 3, 3, 3, 3, 3, 0},
        {"a homozygote with one false allele", {2, 4}, {{3}, {3, 5}, {3}, {3}}, C, none, 3, 3, 4, 4, 3, 0},
        {"ms = ns = 4: the first clean replicate decides", {4, 4}, {{2}}, C, none, 2, 2, 1, 1, 1, 0},
        {"ms = 3, ns = 4: a homozygote at ns, the other allele in two", {3, 4}, {{0}, {0, 1}, {1}, {0}}, C, none, 0, 0,
         4, 4, 2, 0},
        {"ns reached, ms = 2, ns = 3", {2, 3}, {{0}, {1}, {2}}, F, call_failure::ns_reached, -1, -1, 3, 3, 0, 0},
        {"three alleles reach ms together", {2, 4}, {{0, 1, 2}, {0, 1, 2}}, F, call_failure::more_than_two, -1, -1, 2,
         2, 0, 0},
        {"no allele can be confirmed any more", {3, 5}, {{0}, {1}, {2}, {3}}, F, call_failure::no_allele_left, -1, -1,
         4, 4, 0, 0},
        {"one allele twice, ms = 3, ns = 6: one more confirms nothing yet", {3, 6}, {{0}, {0}}, T, none, -1, -1, 2, 2,
         0, 2},
        {"a second allele: both again, or ns", {3, 4}, {{0}, {0, 1}, {1}}, T, none, -1, -1, 3, 3, 0, 1},
        {"only failed PCRs", {2, 4}, {{}, {}}, T, none, -1, -1, 2, 0, 0, 2},
    };
    for (const case_row &c : cases) {
        replicate_call call = call_replicates(c.run, c.typed);
        EXPECT_EQ(call.status, c.status) << c.what;
        EXPECT_EQ(call.failure, c.failure) << c.what;
        if (c.status == C) {
            EXPECT_EQ(call.first, c.first) << c.what;
            EXPECT_EQ(call.second, c.second) << c.what;
        }
        EXPECT_EQ(call.used, c.used) << c.what;
        EXPECT_EQ(call.amplified, c.amplified) << c.what;
        EXPECT_EQ(call.agreeing, c.agreeing) << c.what;
        EXPECT_EQ(call.needed, c.needed) << c.what;
    }
}

// What type_more says is needed is the fewest replicates after which some
// outcome decides: none decides with one fewer, and one does with that many.
TEST(MultipleStepCall, NeededIsTheFewestThatCanDecide)
{
    const std::vector<std::vector<int>> outcomes = {{0}, {1}, {2}, {0, 1}, {0, 2}, {1, 2}};
    for (std::int32_t ns = 2; ns <= 5; ns++)
        for (std::int32_t ms = 1; ms <= ns; ms++)
            for (std::size_t typed_count = 0; typed_count < std::size_t(ns); typed_count++) {
                // Every prefix of typed_count outcomes that has not decided.
                std::vector<std::size_t> codes(typed_count, 0);
                for (;;) {
                    replicates typed;
                    for (std::size_t code : codes)
                        typed.push_back(outcomes[code]);
                    replicate_call call = call_replicates({ms, ns}, typed);
                    if (call.status == call_status::type_more) {
                        // The shortest continuation that decides, by breadth.
                        std::int32_t shortest = 0;
                        std::vector<replicates> level = {typed};
                        for (;;) {
                            std::vector<replicates> next;
                            for (const replicates &r : level)
                                for (const std::vector<int> &o : outcomes) {
                                    replicates longer = r;
                                    longer.push_back(o);
                                    if (call_replicates({ms, ns}, longer).status == call_status::type_more)
                                        next.push_back(longer);
                                    else if (shortest == 0)
                                        shortest = std::int32_t(longer.size() - typed.size());
                                }
                            if (shortest != 0)
                                break;
                            level = next;
                        }
                        EXPECT_EQ(call.needed, shortest) << "ms " << ms << " ns " << ns << " typed " << typed_count;
                    }
                    std::size_t i = 0;
                    while (i < codes.size() && ++codes[i] == outcomes.size())
                        codes[i++] = 0;
                    if (i == codes.size())
                        break;
                }
            }
}

} // namespace
