// The replicate model: each genotype's outcomes within the model add up to
// one, the priors are a distribution with the frequencies as their margins,
// the posteriors are Bayes' rule summed over every genotype by brute force, and
// the stray-allele rule keeps every table possible.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/replicate_likelihood.h"

namespace {

// Both are shared by the tests below and never changed. The heterozygote cases below follow from
// 0.7: both alleles show with 0.7 and each one alone with (1 - 0.7) / 2 = 0.15. A homozygote shows
// its allele alone with 0.9, which leaves 0.1 for a false allele.
const typing_rates RATES{0.7, 0.9};
// Three alleles and the new one.
const std::vector<double> SHARE{0.5, 0.2, 0.1, 0.2};

TEST(ReplicateLikelihood, OutcomesOfTheModelAddUpToOne)
{
    // Genotypes take only alleles 0 to 2; index 3, the new allele, can show up in a replicate but
    // is in no genotype here.
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) {
            const double total = replicate_probability(RATES, SHARE, i, j, {i, j}) +
                                 replicate_probability(RATES, SHARE, i, j, {i}) +
                                 replicate_probability(RATES, SHARE, i, j, {j});
            EXPECT_NEAR(total, 1.0, 1e-15) << i << "," << j;
        }
    for (int i = 0; i < 3; ++i) {
        double total = replicate_probability(RATES, SHARE, i, i, {i});
        // The false allele runs to 3, so the new allele counts too. Each has 0.1 times its share
        // among the alleles other than i; for i = 1 these are 0.5, 0.1 and 0.2 over 0.8, which add
        // up to the whole 0.1. Leaving out index 3 would make the total fall short of one.
        for (int f = 0; f <= 3; ++f)
            if (f != i)
                total += replicate_probability(RATES, SHARE, i, i, f < i ? std::vector<int>{f, i} : std::vector<int>{i, f});
        EXPECT_NEAR(total, 1.0, 1e-15) << i;
    }
}

TEST(ReplicateLikelihood, OutcomesBeyondTheModelFollowTheStrayRule)
{
    const double e = STRAY_ALLELE_PROBABILITY;
    struct outcome_case {
        int first, second;
        std::vector<int> shown;
        replicate_reading reading;
        double probability;
    };
    // An empty replicate has probability 1 and so leaves a product over replicates unchanged. Each
    // allele that the genotype cannot explain costs one factor e. A homozygote 1 showing 0, 1 and
    // 2 has two ways to be read, 0 false and 2 stray or the reverse, so the shares 0.5 and 0.1 are
    // added and e enters once.
    const outcome_case cases[] = {
        {0, 1, {}, FAILED_PCR, 1.0},
        {0, 1, {0, 1}, BOTH_SHOWN, 0.7},
        {0, 1, {1}, ONE_SHOWN, 0.15},
        {0, 1, {0, 1, 2}, BOTH_SHOWN, 0.7 * e},
        {0, 1, {1, 2}, ONE_SHOWN, 0.15 * e},
        {0, 1, {2}, NONE_OF_THEM, e},
        {0, 1, {2, 3}, NONE_OF_THEM, e * e},
        {1, 1, {1}, ALLELE_ALONE, 0.9},
        {1, 1, {0, 1}, FALSE_ALLELE, 0.1 * 0.5 / 0.8},
        {1, 1, {1, 3}, FALSE_ALLELE, 0.1 * 0.2 / 0.8},
        {1, 1, {0, 1, 2}, FALSE_ALLELE, 0.1 * (0.5 + 0.1) / 0.8 * e},
        {1, 1, {0}, NONE_OF_THEM, e},
    };
    for (const outcome_case &c : cases) {
        const replicate_outcome read = read_replicate(c.first, c.second, c.shown);
        EXPECT_EQ(read.reading, c.reading) << c.first << c.second << " shows " << c.shown.size();
        EXPECT_NEAR(replicate_probability(RATES, SHARE, c.first, c.second, c.shown), c.probability, 1e-15)
            << c.first << c.second << " shows " << c.shown.size();
    }
}

TEST(ReplicateLikelihood, PriorsAreADistributionWithTheFrequenciesAsMargins)
{
    const std::vector<double> p{0.5, 0.3, 0.2};
    for (double f : {0.0, 0.25, 1.0}) {
        const std::vector<double> priors = genotype_priors(p, f);
        ASSERT_EQ(priors.size(), 6u);
        double total = 0.0;
        std::vector<double> margin(3, 0.0);
        for (int i = 0; i < 3; ++i)
            for (int j = i; j < 3; ++j) {
                const double g = priors[static_cast<std::size_t>(genotype_index(i, j, 3))];
                total += g;
                // A homozygote passes through both lines with i = j and so gives its allele the
                // whole of g, while a heterozygote gives half to each of its two alleles.
                margin[static_cast<std::size_t>(i)] += g / 2;
                margin[static_cast<std::size_t>(j)] += g / 2;
            }
        EXPECT_NEAR(total, 1.0, 1e-15) << "F " << f;
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(margin[static_cast<std::size_t>(i)], p[static_cast<std::size_t>(i)], 1e-15) << "F " << f;
        // The homozygote excess that F stands for.
        EXPECT_NEAR(priors[0], 0.25 + f * 0.25, 1e-15);
    }
    // Genotypes are listed row by row.
    int expected = 0;
    // For four alleles the row of allele 0 takes indices 0 to 3, that of allele 1 takes 4 to 6,
    // and (3, 3) is the last at 9.
    for (int i = 0; i < 4; ++i)
        for (int j = i; j < 4; ++j)
            EXPECT_EQ(genotype_index(i, j, 4), expected++);
}

TEST(ReplicateLikelihood, PosteriorsAreBayesRuleOverEveryGenotype)
{
    const std::vector<double> p{0.6, 0.3, 0.1};
    const std::vector<double> priors = genotype_priors(p, 0.1);
    // The tables include an empty replicate, alleles no single genotype explains, and the new
    // allele alone. In the last one every genotype has the same factor e, so the posteriors equal
    // the priors.
    const std::vector<std::vector<std::vector<int>>> tables{
        {{0, 1}, {0}, {}},
        {{0}, {0}, {0}, {0, 2}},
        {{1}, {2}},
        {{0, 1, 2}, {2}, {0}},
        {{3}},
    };
    for (const auto &replicates : tables) {
        std::vector<double> joint(priors.size());
        double total = 0.0;
        for (int i = 0; i < 3; ++i)
            for (int j = i; j < 3; ++j) {
                double product = priors[static_cast<std::size_t>(genotype_index(i, j, 3))];
                for (const std::vector<int> &shown : replicates)
                    product *= replicate_probability(RATES, SHARE, i, j, shown);
                total += joint[static_cast<std::size_t>(genotype_index(i, j, 3))] = product;
            }
        // The total divides every joint probability below, so a table impossible under all
        // genotypes has to end the test here.
        ASSERT_GT(total, 0.0) << "a table of " << replicates.size() << " replicates";
        const std::vector<double> posteriors = genotype_posteriors(RATES, SHARE, priors, 3, replicates);
        for (std::size_t g = 0; g < joint.size(); ++g)
            EXPECT_NEAR(posteriors[g], joint[g] / total, 1e-14) << "genotype " << g;
    }
}

TEST(ReplicateLikelihood, ManyReplicatesDoNotUnderflow)
{
    const std::vector<double> priors = genotype_priors({0.5, 0.5}, 0.0);
    // Each replicate shows a stray allele beside both: 1e-3 each, 1e-600 in all.
    const std::vector<std::vector<int>> replicates(200, std::vector<int>{0, 1, 2});
    // The heterozygote explains each replicate with 0.7 e, a homozygote with only 0.1 e. Over 200
    // replicates the ratio is 7^200, so the heterozygote takes all but a negligible part.
    // Multiplied out directly, every joint probability would underflow to 0 and the division would
    // be 0 / 0.
    const std::vector<double> posteriors = genotype_posteriors(RATES, {0.4, 0.4, 0.2}, priors, 2, replicates);
    EXPECT_NEAR(posteriors[static_cast<std::size_t>(genotype_index(0, 1, 2))], 1.0, 1e-12);
}

} // namespace
