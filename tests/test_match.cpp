// The matcher's parts: PI and PIsib against exact rationals and PI's mean over
// every sample of a known population, the likelihood ratio of one locus
// against brute force over the pairs of true genotypes, the ratio of full
// siblings against brute force over their parents' genotypes, and the
// grouping's weakest links.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "engine/matches/identity_probability.h"
#include "engine/matches/locus_likelihood_ratio.h"
#include "engine/matches/sample_groups.h"
#include "model/replicate_likelihood.h"
#include "numerics/multiprecision.h"

namespace {

using boost::multiprecision::cpp_rational;

// PI unbiased in its published form, from the power sums of the sample
// frequencies.
cpp_rational exact_unbiased_pi(const std::vector<std::int64_t> &copies)
{
    // Every sum is a cpp_rational, so nothing is rounded until a caller converts the result. The
    // closed form divides by (n - 1)(n - 2)(n - 3), so a table must hold at least four copies;
    // each table used here does.
    cpp_rational n = 0, a2 = 0, a3 = 0, a4 = 0;
    for (std::int64_t x : copies)
        n += x;
    // The total n has to be complete before this loop, since each frequency divides by it.
    for (std::int64_t x : copies) {
        const cpp_rational p = cpp_rational(x) / n;
        a2 += p * p;
        a3 += p * p * p;
        a4 += p * p * p * p;
    }
    // For {2, 2}, n = 4, a2 = 1/2, a3 = 1/4 and a4 = 1/8: the numerator is 24 - 40 + 26 - 6 = 4
    // and the denominator 6, so PI is 2/3. Four copies of one allele give 6 / 6 = 1, and four
    // different alleles give 7 - 18 + 17 - 6 = 0.
    return (n * n * n * (2 * a2 * a2 - a4) - 2 * n * n * (a3 + 2 * a2) + n * (9 * a2 + 2) - 6) /
           ((n - 1) * (n - 2) * (n - 3));
}

// PIsib takes the sample frequencies as they are, with no correction for the sample's size, so any
// table with at least one copy will do.
cpp_rational exact_pi_sib(const std::vector<std::int64_t> &copies)
{
    cpp_rational n = 0, a2 = 0, a4 = 0;
    for (std::int64_t x : copies)
        n += x;
    for (std::int64_t x : copies) {
        const cpp_rational p = cpp_rational(x) / n;
        a2 += p * p;
        a4 += p * p * p * p;
    }
    // For {2, 2} this is 1/4 + 1/4 + 1/8 - 1/32 = 19/32; a single allele gives 1/4 + 1/2 + 1/2 -
    // 1/4 = 1.
    return cpp_rational(1, 4) + a2 / 2 + a2 * a2 / 2 - a4 / 4;
}

TEST(IdentityProbability, PiAndPiSibAreTheExactRationalsRounded)
{
    // The tables cover the smallest size the unbiased form allows (four copies), a single allele,
    // alleles all seen once, and one allele that outweighs the others by far.
    const std::vector<std::vector<std::int64_t>> tables = {
        {2, 2}, {1, 1, 1, 1}, {4}, {3, 5, 2}, {10, 7, 1, 1, 1}, {120, 80, 33, 9, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
        {5000, 3, 2}};
    for (const std::vector<std::int64_t> &copies : tables) {
        const double pi = exact_unbiased_pi(copies).convert_to<double>();
        const double pi_sib = exact_pi_sib(copies).convert_to<double>();
        // The tolerance is relative, but PI is exactly 0 where each allele is seen once, as in {1,
        // 1, 1, 1}. The added 1e-300 keeps the tolerance above zero there, while still demanding a
        // result that is zero for all practical purposes.
        EXPECT_NEAR(identity_probability(copies), pi, 1e-13 * pi + 1e-300) << copies.size() << " alleles";
        EXPECT_NEAR(sibling_identity_probability(copies), pi_sib, 1e-14 * pi_sib) << copies.size() << " alleles";
    }
}

// Over every sample of n copies from a population, the mean of PI is the
// population's 2 a2^2 - a4 (the multinomial's probabilities exact).
TEST(IdentityProbability, PiIsUnbiasedOverEverySampleOfItsSize)
{
    // With these frequencies a2 = 7/18 and a4 = 49/648, so the population's value is 2 * 49/324 -
    // 49/648 = 49/216, about 0.2269.
    const std::vector<cpp_rational> p = {cpp_rational(1, 2), cpp_rational(1, 3), cpp_rational(1, 6)};
    cpp_rational a2 = 0, a4 = 0;
    for (const cpp_rational &f : p) {
        a2 += f * f;
        a4 += f * f * f * f;
    }
    const double population = (2 * a2 * a2 - a4).convert_to<double>();
    // Four copies is the smallest sample for which the unbiased form has a value, so the sizes
    // start there.
    for (int n : {4, 6, 9}) {
        double mean = 0;
        // x and y run over the copies of the first two alleles and z takes the rest, so each
        // composition of the sample comes up once: 15 of them for n = 4.
        for (int x = 0; x <= n; x++)
            for (int y = 0; x + y <= n; y++) {
                const int z = n - x - y;
                // The chance is n! / (x! y! z!) times the frequencies' powers. For n = 4 and (2,
                // 1, 1) that is 12 * 1/4 * 1/3 * 1/6 = 1/6.
                cpp_rational chance = 1;
                for (int i = 1; i <= n; i++)
                    chance *= i;
                for (int c : {x, y, z})
                    for (int i = 1; i <= c; i++)
                        chance /= i;
                for (int i = 0; i < x; i++)
                    chance *= p[0];
                for (int i = 0; i < y; i++)
                    chance *= p[1];
                for (int i = 0; i < z; i++)
                    chance *= p[2];
                // An allele the sample missed is left out, so the table lists only alleles with
                // copies, as one counted from real genotypes would.
                std::vector<std::int64_t> copies;
                for (int c : {x, y, z})
                    if (c > 0)
                        copies.push_back(c);
                // Only the chance is exact; the products and their sum are doubles, which is why
                // the mean is compared within 1e-14 and not for equality.
                mean += chance.convert_to<double>() * identity_probability(copies);
            }
        EXPECT_NEAR(mean, population, 1e-14) << n << " copies";
    }
}

// The probability of a call shown given the true genotype (first, second), as
// model/replicate_likelihood.h states it, with epsilon per stray allele.
double call_probability(double r1, double r2, const std::vector<double> &p, int first, int second,
                        const std::vector<int> &shown)
{
    const double epsilon = STRAY_ALLELE_PROBABILITY;
    // Counting own alleles this way needs a shown list without repeats; shown_of gives a
    // homozygous call as one allele for that reason.
    int own = 0;
    std::vector<int> extra;
    for (int a : shown) {
        if (a == first || a == second)
            own++;
        else
            extra.push_back(a);
    }
    // When nothing shown belongs to the true genotype, each shown allele is a stray, and neither
    // r1 nor r2 enters.
    if (own == 0)
        return std::pow(epsilon, double(shown.size()));
    const double strays = double(extra.size());
    // A heterozygote shows both alleles with r1 and either one alone with half of 1 - r1. Truth
    // (0, 1) shown as {0, 2} therefore has (1 - r1) / 2 * epsilon.
    if (first != second)
        return (own == 2 ? r1 : (1 - r1) / 2) * std::pow(epsilon, strays);
    if (extra.empty())
        return r2;
    // Beside a homozygote's own allele, one of the extra alleles counts as the false allele, drawn
    // by its frequency among the other alleles, and only the remaining ones cost epsilon; hence
    // strays - 1 below. With p = {0.4, 0.3, 0.2, 0.1} and r2 = 0.95, truth (0, 0) shown as {0, 1}
    // has 0.05 * 0.3 / 0.6 = 0.025. The division needs p[first] below 1.
    double false_allele = 0;
    for (int f : extra)
        false_allele += p[std::size_t(f)] / (1 - p[std::size_t(first)]);
    return (1 - r2) * false_allele * std::pow(epsilon, strays - 1);
}

// An unordered pair of allele indices into p, kept with first <= second. The comparisons in
// dense_posterior and sibling_genotypes rely on that order. The prior is the pair's probability
// when both alleles are drawn independently.
struct genotype {
    int first, second;
    double prior;
};

// The order of the result depends only on the number of alleles, so vectors built from separate
// calls can be indexed alike. Four alleles give ten genotypes; with p = {0.4, 0.3, 0.2, 0.1}, (0,
// 0) has prior 0.16 and (0, 1) has 2 * 0.4 * 0.3 = 0.24. The priors sum to 1 when p does.
std::vector<genotype> every_genotype(const std::vector<double> &p)
{
    std::vector<genotype> all;
    for (int i = 0; i < int(p.size()); i++)
        for (int j = i; j < int(p.size()); j++)
            all.push_back({i, j, i == j ? p[std::size_t(i)] * p[std::size_t(i)] : 2 * p[std::size_t(i)] * p[std::size_t(j)]});
    return all;
}

// A homozygous call shows its allele once, so it can also come from a heterozygote that lost the
// other allele.
std::vector<int> shown_of(const genotype &call)
{
    return call.first == call.second ? std::vector<int>{call.first} : std::vector<int>{call.first, call.second};
}

// The posterior of every true genotype given a call, from the rates, and with
// its own posterior set to sure (NaN: the rates' own).
std::vector<double> dense_posterior(double r1, double r2, const std::vector<double> &p, const genotype &call,
                                    double sure)
{
    const std::vector<genotype> all = every_genotype(p);
    std::vector<double> posterior;
    // Bayes' rule: the total is the call's probability over all true genotypes, and dividing by it
    // makes the posteriors sum to 1.
    double total = 0;
    for (const genotype &g : all) {
        posterior.push_back(g.prior * call_probability(r1, r2, p, g.first, g.second, shown_of(call)));
        total += posterior.back();
    }
    for (double &value : posterior)
        value /= total;
    // NaN compares unequal even to itself, so only isnan can recognise the mark for a call without
    // a posterior of its own.
    if (std::isnan(sure))
        return posterior;
    double own = 0;
    for (std::size_t g = 0; g < all.size(); g++)
        if (all[g].first == call.first && all[g].second == call.second)
            own = posterior[g];
    // The other genotypes share 1 - sure in the proportions the rates gave them, so the sum stays
    // 1: with own 0.8 and sure 0.9 each of them is halved. This needs own below 1, which the
    // nonzero rates used with a given posterior ensure, as a lost or a false allele can always
    // explain the call otherwise.
    for (std::size_t g = 0; g < all.size(); g++)
        posterior[g] = all[g].first == call.first && all[g].second == call.second
                           ? sure
                           : posterior[g] * (1 - sure) / (1 - own);
    return posterior;
}

TEST(LocusLikelihoodRatio, EqualsBruteForceOverEveryPairOfTrueGenotypes)
{
    const std::vector<double> p = {0.4, 0.3, 0.2, 0.1};
    // The same list serves as the possible calls and as the possible true genotypes behind them.
    const std::vector<genotype> calls = every_genotype(p);
    // The model is built with every genotype as seen, so belief_of is asked only about genotypes
    // it was given.
    std::vector<locus_genotype> seen;
    for (const genotype &call : calls)
        seen.push_back({call.first, call.second});
    struct rates_case {
        double dropout, false_allele;
    };
    // With both rates 0, two calls that differ can share a true genotype only through stray
    // alleles, so this case tests the epsilon terms alone.
    for (const rates_case rates : {rates_case{0.2, 0.05}, rates_case{0, 0}, rates_case{0.45, 0.3}}) {
        const double r1 = 1 - rates.dropout, r2 = 1 - rates.false_allele;
        const locus_match_model model = locus_model(p, {rates.dropout, rates.false_allele}, seen);
        for (const genotype &o1 : calls)
            for (const genotype &o2 : calls) {
                // one is the probability of both calls from a single true genotype, two the
                // probability when each call has its own, drawn independently.
                double one = 0, two = 0;
                for (const genotype &g : calls)
                    one += g.prior * call_probability(r1, r2, p, g.first, g.second, shown_of(o1)) *
                           call_probability(r1, r2, p, g.first, g.second, shown_of(o2));
                for (const genotype &g1 : calls)
                    for (const genotype &g2 : calls)
                        two += g1.prior * g2.prior * call_probability(r1, r2, p, g1.first, g1.second, shown_of(o1)) *
                               call_probability(r1, r2, p, g2.first, g2.second, shown_of(o2));
                const double expected = one / two;
                const double found =
                    locus_likelihood_ratio(model, belief_of(model, {o1.first, o1.second}, std::nan("")),
                                           belief_of(model, {o2.first, o2.second}, std::nan("")));
                EXPECT_NEAR(found, expected, 1e-12 * expected)
                    << o1.first << o1.second << " and " << o2.first << o2.second << ", dropout " << rates.dropout;
            }
    }
}

// With each call's posterior given, the ratio is sum_G post1 post2 / P(G) of
// the posteriors spread as the rates spread them.
TEST(LocusLikelihoodRatio, WithPosteriorsEqualsTheSumOverTrueGenotypes)
{
    const std::vector<double> p = {0.5, 0.25, 0.15, 0.1};
    const double dropout = 0.25, false_allele = 0.08;
    const std::vector<genotype> calls = every_genotype(p);
    std::vector<locus_genotype> seen;
    for (const genotype &call : calls)
        seen.push_back({call.first, call.second});
    const locus_match_model model = locus_model(p, {dropout, false_allele}, seen);
    // The NaN among the values of sure1 pairs a call that has only the rates with one whose
    // posterior is given.
    for (const double sure1 : {0.999, 0.9, std::nan("")})
        for (const double sure2 : {0.99, 0.5})
            for (const genotype &o1 : calls)
                for (const genotype &o2 : calls) {
                    const std::vector<double> post1 = dense_posterior(1 - dropout, 1 - false_allele, p, o1, sure1);
                    const std::vector<double> post2 = dense_posterior(1 - dropout, 1 - false_allele, p, o2, sure2);
                    // A posterior is prior * P(call | G) / P(call), so the product of two holds
                    // the prior twice. Dividing by it once leaves the ratio of the brute-force
                    // test when both posteriors come from the rates.
                    double expected = 0;
                    for (std::size_t g = 0; g < calls.size(); g++)
                        expected += post1[g] * post2[g] / calls[g].prior;
                    const double found = locus_likelihood_ratio(model, belief_of(model, {o1.first, o1.second}, sure1),
                                                                belief_of(model, {o2.first, o2.second}, sure2));
                    EXPECT_NEAR(found, expected, 1e-12 * expected)
                        << o1.first << o1.second << " (" << sure1 << ") and " << o2.first << o2.second << " ("
                        << sure2 << ")";
                }
}

// The joint genotypes of two full siblings, by every genotype of their
// parents drawn allele by allele and every pair of alleles each child gets.
std::vector<std::vector<double>> sibling_genotypes(const std::vector<double> &p)
{
    const std::vector<genotype> all = every_genotype(p);
    // A child's alleles come as mother's and father's, in either order, so they are sorted before
    // the search to match first <= second.
    auto index_of = [&all](int a, int b) {
        for (std::size_t g = 0; g < all.size(); g++)
            if (all[g].first == std::min(a, b) && all[g].second == std::max(a, b))
                return g;
        return all.size();
    };
    const int k = int(p.size());
    std::vector<std::vector<double>> joint(all.size(), std::vector<double>(all.size(), 0));
    for (int m1 = 0; m1 < k; m1++)
        for (int m2 = 0; m2 < k; m2++)
            for (int f1 = 0; f1 < k; f1++)
                for (int f2 = 0; f2 < k; f2++) {
                    // The parents' alleles are drawn in order, so a heterozygous parent comes up
                    // twice and its weight needs no factor 2.
                    const double parents = p[std::size_t(m1)] * p[std::size_t(m2)] * p[std::size_t(f1)] * p[std::size_t(f2)];
                    const int mother[2] = {m1, m2}, father[2] = {f1, f2};
                    // A child's code picks the mother's allele by code / 2 and the father's by
                    // code % 2: code 2 takes mother[1] and father[0]. The 16 pairs of codes are
                    // equally likely, hence parents / 16.
                    for (int child1 = 0; child1 < 4; child1++)
                        for (int child2 = 0; child2 < 4; child2++)
                            joint[index_of(mother[child1 / 2], father[child1 % 2])]
                                 [index_of(mother[child2 / 2], father[child2 % 2])] += parents / 16;
                }
    return joint;
}

// Against two full siblings: the ratio P(o1, o2 | siblings) / (P(o1) P(o2))
// is sum over G1, G2 of post1(G1) post2(G2) P(G1, G2 | siblings) / (P(G1) P(G2)).
TEST(LocusLikelihoodRatio, SiblingsRatioEqualsTheSumOverTheirJointGenotypes)
{
    const std::vector<double> p = {0.45, 0.3, 0.15, 0.1};
    const double dropout = 0.15, false_allele = 0.04;
    const std::vector<genotype> calls = every_genotype(p);
    const std::vector<std::vector<double>> joint = sibling_genotypes(p);
    std::vector<locus_genotype> seen;
    for (const genotype &call : calls)
        seen.push_back({call.first, call.second});
    const locus_match_model model = locus_model(p, {dropout, false_allele}, seen);
    // Only the first call is ever given a posterior; the second keeps the rates' own, so the two
    // sides of the sum differ in how they were spread.
    for (const double sure : {std::nan(""), 0.95})
        for (const genotype &o1 : calls)
            for (const genotype &o2 : calls) {
                const std::vector<double> post1 = dense_posterior(1 - dropout, 1 - false_allele, p, o1, sure);
                const std::vector<double> post2 = dense_posterior(1 - dropout, 1 - false_allele, p, o2, std::nan(""));
                double expected = 0;
                for (std::size_t g1 = 0; g1 < calls.size(); g1++)
                    for (std::size_t g2 = 0; g2 < calls.size(); g2++)
                        expected += post1[g1] * post2[g2] * joint[g1][g2] / (calls[g1].prior * calls[g2].prior);
                // The beliefs are kept because both ratios need them: the sibling ratio takes the
                // same pair's identity ratio as its last argument.
                const genotype_belief first = belief_of(model, {o1.first, o1.second}, sure);
                const genotype_belief second = belief_of(model, {o2.first, o2.second}, std::nan(""));
                const double found =
                    locus_sibling_ratio(model, first, second, locus_likelihood_ratio(model, first, second));
                EXPECT_NEAR(found, expected, 1e-12 * expected)
                    << o1.first << o1.second << " (" << sure << ") and " << o2.first << o2.second;
            }
}

// Links are {first, second, strength}. The expected individual of a sample is the lowest sample
// index in its group, and the expected weakest links follow the order of those names.
TEST(SampleGroups, JoinTransitivelyAndNameEachGroupsWeakestLink)
{
    struct grouping_case {
        const char *what;
        std::size_t samples;
        std::vector<sample_link> links;
        std::vector<std::size_t> individual;
        std::vector<sample_link> weakest;
    };
    // In the chain, 0-1 (5) and 1-2 (3) join three samples, so 1-2 is their weakest link; 3-4
    // stands alone with strength 8, and sample 5 has no link and adds none. In the cycle, 0-1 (9)
    // and 1-2 (7) already join all three, so the answer is 7 and not the 1 of 0-2.
    const std::vector<grouping_case> cases = {
        {"no links", 3, {}, {0, 1, 2}, {}},
        {"a chain and a pair", 6, {{3, 4, 8}, {0, 1, 5}, {1, 2, 3}}, {0, 0, 0, 3, 3, 5}, {{1, 2, 3}, {3, 4, 8}}},
        // A weak link that closes a cycle of strong ones holds nothing together.
        {"a cycle", 3, {{0, 2, 1}, {0, 1, 9}, {1, 2, 7}}, {0, 0, 0}, {{1, 2, 7}}},
        // A group is named by its first sample, whichever link reaches it last.
        {"first sample names the group", 4, {{2, 3, 6}, {1, 3, 4}}, {0, 1, 1, 1}, {{1, 3, 4}}},
    };
    for (const grouping_case &c : cases) {
        const sample_groups groups = group_samples(c.samples, c.links);
        EXPECT_EQ(groups.individual, c.individual) << c.what;
        // The sizes must agree before the loop below indexes both lists, so a difference ends the
        // test here.
        ASSERT_EQ(groups.weakest.size(), c.weakest.size()) << c.what;
        for (std::size_t g = 0; g < c.weakest.size(); g++) {
            EXPECT_EQ(groups.weakest[g].first, c.weakest[g].first) << c.what;
            EXPECT_EQ(groups.weakest[g].second, c.weakest[g].second) << c.what;
            EXPECT_EQ(groups.weakest[g].strength, c.weakest[g].strength) << c.what;
        }
        // Each group has one name, so the number of distinct names is the number of individuals.
        EXPECT_EQ(individual_count(groups), std::set<std::size_t>(c.individual.begin(), c.individual.end()).size());
    }
}

} // namespace
