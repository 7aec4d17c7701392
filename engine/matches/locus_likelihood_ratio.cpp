// The likelihood ratio of one locus (engine/matches/locus_likelihood_ratio.h).
#include "engine/matches/locus_likelihood_ratio.h"

#include <cmath>

#include "model/replicate_likelihood.h"

namespace {

// The index is the common key of priors, call_of and each vector of posteriors, so all of them
// must be used with the same number of alleles.
int genotype_of(const locus_genotype &call, std::size_t alleles)
{
    return genotype_index(call.first, call.second, int(alleles));
}

// sum_G first(G) second(G) / P(G)
double shared_belief(const std::vector<double> &first, const std::vector<double> &second,
                     const std::vector<double> &priors)
{
    // Each prior is a divisor, which is why locus_model asks for frequencies above 0.
    double sum = 0;
    for (std::size_t g = 0; g < priors.size(); g++)
        sum += first[g] * second[g] / priors[g];
    return sum;
}

// The mean copies of each allele in a genotype drawn from posterior.
std::vector<double> mean_copies(const std::vector<double> &posterior, std::size_t alleles)
{
    std::vector<double> copies(alleles, 0);
    for (std::size_t i = 0; i < alleles; i++)
        for (std::size_t j = i; j < alleles; j++) {
            // For a homozygote i equals j and both additions go to the same allele, giving it two
            // copies. The copies over all alleles thus sum to 2 when the posterior sums to 1.
            const double p = posterior[std::size_t(genotype_index(int(i), int(j), int(alleles)))];
            copies[i] += p;
            copies[j] += p;
        }
    return copies;
}

} // namespace

locus_match_model locus_model(const std::vector<double> &frequencies, const locus_typing_errors &rates,
                              const std::vector<locus_genotype> &calls)
{
    locus_match_model model;
    model.alleles = frequencies.size();
    model.frequencies = frequencies;
    model.priors = genotype_priors(frequencies, 0);
    model.call_of.assign(model.priors.size(), -1);
    const typing_rates typing = {1 - rates.dropout, 1 - rates.false_allele};
    for (const locus_genotype &call : calls) {
        const int g = genotype_of(call, model.alleles);
        // Samples with the same genotype share one entry, so the posteriors are formed once per
        // distinct call. calls, called, posteriors and copies grow together and are read with the
        // same index.
        if (model.call_of[std::size_t(g)] >= 0)
            continue;
        model.call_of[std::size_t(g)] = int(model.calls.size());
        model.calls.push_back(g);
        model.called.push_back(call);
        // A homozygous call shows its allele once, since a replicate is given as the list of
        // distinct alleles seen.
        const std::vector<int> shown =
            call.first == call.second ? std::vector<int>{call.first} : std::vector<int>{call.first, call.second};
        model.posteriors.push_back(genotype_posteriors(typing, frequencies, model.priors, int(model.alleles), {shown}));
        model.copies.push_back(mean_copies(model.posteriors.back(), model.alleles));
    }
    const std::size_t count = model.calls.size();
    model.shared.assign(count * count, 0);
    // The sum is the same with the two calls exchanged, so half the table is computed and
    // mirrored.
    for (std::size_t c1 = 0; c1 < count; c1++)
        for (std::size_t c2 = c1; c2 < count; c2++)
            model.shared[c1 * count + c2] = model.shared[c2 * count + c1] =
                shared_belief(model.posteriors[c1], model.posteriors[c2], model.priors);
    return model;
}

// The call must be among those given to locus_model; for another one call_of holds -1, which is no
// index into posteriors.
genotype_belief belief_of(const locus_match_model &model, const locus_genotype &call, double posterior)
{
    genotype_belief belief;
    const int g = genotype_of(call, model.alleles);
    belief.call = model.call_of[std::size_t(g)];
    if (std::isnan(posterior))
        return belief;
    const double own = model.posteriors[std::size_t(belief.call)][std::size_t(g)];
    // A call the rates leave no doubt of has no other genotype to spread the rest over.
    if (!(own < 1))
        return belief;
    // With own 0.8 and a given posterior of 0.95, a is 0.05 / 0.2 = 0.25 and b is 0.95 - 0.2 =
    // 0.75, which puts 0.25 * 0.8 + 0.75 = 0.95 on the call. A posterior below own makes b
    // negative: 0.6 gives a = 2 and b = -1. In both cases a + b is 1.
    belief.a = (1 - posterior) / (1 - own);
    belief.b = posterior - belief.a * own;
    return belief;
}

double locus_likelihood_ratio(const locus_match_model &model, const genotype_belief &first,
                              const genotype_belief &second)
{
    const std::size_t c1 = std::size_t(first.call), c2 = std::size_t(second.call);
    const std::size_t g1 = std::size_t(model.calls[c1]), g2 = std::size_t(model.calls[c2]);
    // The product of the two beliefs, each a spread part plus a point at its call, is multiplied
    // out. This term pairs the two spread parts.
    double ratio = first.a * second.a * model.shared[c1 * model.calls.size() + c2];
    // A point at g2 leaves only G = g2 of the sum, so one lookup replaces it. The test is for "not
    // 0" because b may be negative.
    if (second.b != 0)
        ratio += first.a * second.b * model.posteriors[c1][g2] / model.priors[g2];
    if (first.b != 0)
        ratio += first.b * second.a * model.posteriors[c2][g1] / model.priors[g1];
    // Two points overlap only when both samples have the same call; for different calls the
    // product is 0.
    if (first.b != 0 && second.b != 0 && g1 == g2)
        ratio += first.b * second.b / model.priors[g1];
    return ratio;
}

// Full siblings share no, one or both alleles by descent with chances 1/4, 1/2 and 1/4, and the
// ratios of these cases are 1, one_shared and same_ratio. For two certain homozygotes of an allele
// of frequency 0.1, one_shared is 2 * 2 / (4 * 0.1) = 10; with a same_ratio of 100 the result is
// 0.25 + 5 + 25 = 30.25.
double locus_sibling_ratio(const locus_match_model &model, const genotype_belief &first,
                           const genotype_belief &second, double same_ratio)
{
    const std::vector<double> &copies1 = model.copies[std::size_t(first.call)];
    const std::vector<double> &copies2 = model.copies[std::size_t(second.call)];
    const locus_genotype &call1 = model.called[std::size_t(first.call)];
    const locus_genotype &call2 = model.called[std::size_t(second.call)];
    double one_shared = 0;
    for (std::size_t z = 0; z < model.alleles; z++) {
        const int allele = int(z);
        // The expected copies of the allele under the belief: the comparisons count as 0 or 1, so
        // a homozygous call adds 2 for its allele.
        const double c1 = first.a * copies1[z] + first.b * ((call1.first == allele) + (call1.second == allele));
        const double c2 = second.a * copies2[z] + second.b * ((call2.first == allele) + (call2.second == allele));
        one_shared += c1 * c2 / (4 * model.frequencies[z]);
    }
    return 0.25 + 0.5 * one_shared + 0.25 * same_ratio;
}
