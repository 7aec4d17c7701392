// The joint fit of R1, R2 and the genotypes: its likelihood of small tables
// against a brute-force sum over every assignment of genotypes to the
// sample-loci, the EM's fixed point against a direct maximisation of the
// objective it climbs, and the profile of a rate against the binomial one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include <boost/math/tools/minima.hpp>
#include <boost/math/tools/roots.hpp>

#include "model/joint_rate_fit.h"
#include "model/likeliest_genotype.h"
#include "model/rate_profile.h"

namespace {

using replicates = std::vector<std::vector<int>>;

// One locus of three alleles: sample-loci as their replicates (failed ones
// empty), each with its known genotype or none.
locus_replicates locus_of(const std::vector<replicates> &samples, const std::vector<known_genotype> &known)
{
    locus_replicates locus;
    locus.allele_count = 3;
    for (const replicates &r : samples) {
        std::vector<replicate_pattern> patterns;
        for (const std::vector<int> &shown : r)
            if (!shown.empty())
                patterns.push_back({shown, 1.0});
        locus.sample_loci.push_back(classify_genotypes(patterns));
    }
    locus.known = known;
    locus.known.resize(samples.size());
    return locus;
}

// A dropout, a false allele, a third allele, a replicate of none of the
// others' alleles and a failed PCR, among three alleles.
const std::vector<replicates> SMALL_TABLE{
    {{0, 1}, {0}, {0, 1}},
    {{2}, {2}, {1, 2}, {}},
    {{0}, {1}, {0, 1, 2}},
    {{1}, {1}},
    {{0, 2}, {2}},
};

locus_parameters some_parameters()
{
    return {{0.7, 0.9}, {0.5, 0.3, 0.2}, {0.4, 0.3, 0.2, 0.1}};
}

// sum over every assignment of a genotype to each sample-locus of
// prod P(g) prod_r P(S_r | g); known genotypes take theirs alone.
double brute_force_log_likelihood(const std::vector<replicates> &samples, const std::vector<known_genotype> &known,
                                  const locus_parameters &p, double inbreeding)
{
    const std::vector<double> priors = genotype_priors(p.frequencies, inbreeding);
    std::vector<std::pair<int, int>> genotypes;
    for (int i = 0; i < 3; ++i)
        for (int j = i; j < 3; ++j)
            genotypes.emplace_back(i, j);
    double total = 0.0;
    std::vector<std::size_t> chosen(samples.size(), 0);
    while (true) {
        double product = 1.0;
        bool allowed = true;
        for (std::size_t s = 0; s < samples.size(); ++s) {
            const auto [i, j] = genotypes[chosen[s]];
            if (s < known.size() && known[s].first >= 0 && (known[s].first != i || known[s].second != j))
                allowed = false;
            product *= priors[static_cast<std::size_t>(genotype_index(i, j, 3))];
            for (const std::vector<int> &shown : samples[s])
                product *= replicate_probability(p.rates, p.false_share, i, j, shown);
        }
        if (allowed)
            total += product;
        std::size_t s = 0;
        while (s < chosen.size() && ++chosen[s] == genotypes.size())
            chosen[s++] = 0;
        if (s == chosen.size())
            break;
    }
    return std::log(total);
}

TEST(JointRateFit, LikelihoodIsTheSumOverEveryAssignmentOfGenotypes)
{
    const std::vector<std::vector<known_genotype>> references{{}, {{0, 1}, {}, {}, {1, 1}}, {{}, {}, {2, 2}, {}, {0, 1}}};
    for (double inbreeding : {0.0, 0.3})
        for (const std::vector<known_genotype> &known : references) {
            fit_parameters parameters{{some_parameters()}};
            parameters.loci[0].inbreeding = inbreeding;
            const double fitted = table_log_likelihood({locus_of(SMALL_TABLE, known)}, parameters);
            EXPECT_NEAR(fitted, brute_force_log_likelihood(SMALL_TABLE, known, some_parameters(), inbreeding), 1e-12)
                << "F " << inbreeding << ", " << known.size() << " known";
        }
}

// The likeliest genotype against the largest posterior over every genotype of
// the locus: where two shown alleles win, where an unseen allele beside a shown
// one does (low R1, a frequent allele not shown), and where both are unseen
// (the only allele shown rare, so that it reads as a stray).
TEST(JointRateFit, LikeliestGenotypeIsTheLargestPosteriorOfAll)
{
    struct {
        replicates shown;
        locus_parameters parameters;
    } cases[] = {
        {{{0, 1}, {0}, {1}}, some_parameters()},
        {{{0}, {0}, {0}}, {{0.2, 0.6}, {0.3, 0.1, 0.6}, {0.4, 0.3, 0.2, 0.1}, 0.0}},
        {{{0}, {2}, {}}, {{0.2, 0.6}, {0.2, 0.2, 0.6}, {0.4, 0.3, 0.2, 0.1}, 0.3}},
        {{{1}}, {{0.6, 0.9}, {0.5, 0.001, 0.499}, {0.4, 0.3, 0.2, 0.1}, 0.2}},
        {{{1}}, {{0.6, 0.9}, {0.7, 0.001, 0.299}, {0.4, 0.3, 0.2, 0.1}, 0.0}},
    };
    for (const auto &c : cases) {
        const locus_parameters &p = c.parameters;
        const std::vector<double> all = genotype_posteriors(p.rates, p.false_share, genotype_priors(p.frequencies, p.inbreeding),
                                                            3, c.shown);
        const auto most = std::size_t(std::max_element(all.begin(), all.end()) - all.begin());
        const sample_locus_classes sample = locus_of({c.shown}, {}).sample_loci[0];
        double log_sum = 0;
        const likeliest_genotype best = likeliest_genotype_of(sample, p, class_posteriors(sample, {}, p, log_sum));
        ASSERT_GE(best.first, 0);
        EXPECT_EQ(std::size_t(genotype_index(best.first, best.second, 3)), most) << best.first << "/" << best.second;
        EXPECT_NEAR(best.probability, all[most], 1e-12);
    }
}

// The parameters with one coordinate of (R1, R2, F, p0, p1, p2, s0, s1, s2, s3)
// set to value, a frequency or false-allele share moved against the others in
// proportion.
void move_share(std::vector<double> &shares, std::size_t a, double value)
{
    const double rest = 1.0 - shares[a];
    for (std::size_t b = 0; b < shares.size(); ++b)
        shares[b] = b == a ? value : shares[b] * (1.0 - value) / rest;
}

fit_parameters moved(fit_parameters parameters, int coordinate, double value)
{
    locus_parameters &p = parameters.loci[0];
    switch (coordinate) {
    case 0: p.rates.r1 = value; break;
    case 1: p.rates.r2 = value; break;
    case 2: p.inbreeding = value; break;
    default:
        if (coordinate < 6)
            move_share(p.frequencies, static_cast<std::size_t>(coordinate - 3), value);
        else
            move_share(p.false_share, static_cast<std::size_t>(coordinate - 6), value);
    }
    return parameters;
}

double coordinate_of(const fit_parameters &parameters, int coordinate)
{
    const locus_parameters &p = parameters.loci[0];
    switch (coordinate) {
    case 0: return p.rates.r1;
    case 1: return p.rates.r2;
    case 2: return p.inbreeding;
    default:
        return coordinate < 6 ? p.frequencies[static_cast<std::size_t>(coordinate - 3)]
                              : p.false_share[static_cast<std::size_t>(coordinate - 6)];
    }
}

TEST(JointRateFit, EmFixedPointIsTheDirectMaximum)
{
    // Twelve sample-loci, enough for an interior maximum in every coordinate.
    std::vector<replicates> table = SMALL_TABLE;
    for (const replicates &more : std::vector<replicates>{{{0}, {0}, {0}, {0, 2}},
                                                          {{1, 2}, {1, 2}, {2}},
                                                          {{0, 1}, {0, 1}, {1}},
                                                          {{0}, {0}},
                                                          {{1}, {1}, {1}},
                                                          {{0, 2}, {0, 2}, {0, 2}},
                                                          {{2}, {2}, {2}}})
        table.push_back(more);
    const locus_replicates locus = locus_of(table, {});
    fit_settings settings;
    settings.tolerance = 1e-15;
    fit_parameters start{{some_parameters()}};
    start.loci[0].inbreeding = 0.2;
    const fit_result em = fit_rates({locus}, start, settings);
    ASSERT_TRUE(em.converged);

    // Cyclic coordinate ascent by Brent's method, from the same start, over
    // every parameter the EM fits.
    fit_parameters direct = start;
    for (int sweep = 0; sweep < 400; ++sweep)
        for (int coordinate = 0; coordinate < 10; ++coordinate) {
            const double low = coordinate == 2 ? 0.0 : 1e-6;
            const auto best = boost::math::tools::brent_find_minima(
                [&](double v) {
                    const fit_parameters at = moved(direct, coordinate, v);
                    return -(table_log_likelihood({locus}, at) + prior_log(at));
                }, low, 1.0 - 1e-6, 50);
            direct = moved(direct, coordinate, best.first);
        }
    EXPECT_NEAR(table_log_likelihood({locus}, direct) + prior_log(direct), em.objective, 1e-9);
    for (int coordinate = 0; coordinate < 10; ++coordinate)
        EXPECT_NEAR(coordinate_of(em.parameters, coordinate), coordinate_of(direct, coordinate), 1e-4)
            << "coordinate " << coordinate;
}

} // namespace

namespace {

// Heterozygotes whose genotypes are known: R1's likelihood is binomial, its
// profile limit the binomial likelihood-ratio limit with the signed root's
// mean taken off (all replicates showing both alleles too) and its posterior
// the Jeffreys Beta(x + 1/2, n - x + 1/2).
TEST(RateProfile, KnownGenotypesGiveTheBinomialLimitAndPosterior)
{
    const double z = 1.6448536269514722;
    for (const std::pair<int, int> &count : {std::pair<int, int>{30, 40}, {57, 60}, {8, 12}, {20, 20}}) {
        const int x = count.first, n = count.second; // plain names, which the lambda below may capture
        std::vector<replicates> samples;
        std::vector<known_genotype> known;
        for (int r = 0; r < n; r += 4) {
            replicates shown;
            for (int k = r; k < std::min(n, r + 4); k++)
                shown.push_back(k < x ? std::vector<int>{0, 1} : std::vector<int>{0});
            samples.push_back(shown);
            known.push_back({0, 1});
        }
        const locus_replicates locus = locus_of(samples, known);
        fit_settings settings;
        const fit_result best = fit_rates({locus}, starting_parameters({locus}), settings);
        ASSERT_NEAR(best.parameters.loci[0].rates.r1, double(x) / n, 1e-9);
        const rate_uncertainty u = profile_rate({locus}, best, settings, held_rate::r1, z);

        const double p = double(x) / n;
        const auto deviance = [&](double r) {
            const double m = (2 * r - 1) / (6 * std::sqrt(n * std::max(r * (1 - r), 1.0 / n)));
            const double failures = x == n ? 0 : (n - x) * std::log((1 - p) / (1 - r));
            return 2 * (x * std::log(p / r) + failures) - (z + m) * (z + m);
        };
        std::uintmax_t iterations = 100;
        const auto root = boost::math::tools::toms748_solve(deviance, 1e-9, p, boost::math::tools::eps_tolerance<double>(50),
                                                            iterations);
        EXPECT_NEAR(u.lower_limit, 0.5 * (root.first + root.second), 1e-6) << x << " of " << n;
        if (x == n)
            continue; // its posterior's mass lies against 1, where the grid's midpoints do not reach
        EXPECT_NEAR(u.posterior_a, x + 0.5, 0.02 * (x + 0.5)) << x << " of " << n;
        EXPECT_NEAR(u.posterior_b, n - x + 0.5, 0.02 * (n - x + 0.5)) << x << " of " << n;
    }
}

} // namespace
