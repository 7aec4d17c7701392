// The loci ranked and their products formed, in that order.
#include "engine/matches/locus_power.h"

#include <algorithm>

#include "engine/matches/identity_probability.h"

// A homozygote raises the same slot twice, so the counts always add up to twice the number of
// samples typed at the locus. Untyped genotypes are skipped before their indexes are used, since
// NO_ALLELE is -1 and would index outside copies.
std::vector<std::int64_t> allele_copies(const typed_samples &samples, std::size_t locus)
{
    std::vector<std::int64_t> copies(samples.alleles[locus].size(), 0);
    for (const std::vector<locus_genotype> &sample : samples.genotypes) {
        const locus_genotype &genotype = sample[locus];
        if (!is_typed(genotype))
            continue;
        copies[std::size_t(genotype.first)]++;
        copies[std::size_t(genotype.second)]++;
    }
    return copies;
}

std::vector<locus_power> loci_by_power(const typed_samples &samples)
{
    std::vector<locus_power> loci;
    for (std::size_t l = 0; l < samples.loci.size(); l++) {
        const std::vector<std::int64_t> copies = allele_copies(samples, l);
        locus_power locus;
        locus.locus = l;
        locus.alleles = copies.size();
        for (std::int64_t count : copies)
            locus.typed += count;
        // Copies of 3 and 1 add up to 4, which is 2 typed samples.
        locus.typed /= 2;
        locus.pi = identity_probability(copies);
        locus.pi_sib = sibling_identity_probability(copies);
        loci.push_back(locus);
    }
    std::stable_sort(loci.begin(), loci.end(), [](const locus_power &a, const locus_power &b) {
        return a.pi_sib != b.pi_sib ? a.pi_sib < b.pi_sib : a.pi < b.pi;
    });
    double pi = 1, pi_sib = 1;
    // The products depend on the order, so they can only be formed once the sort is done.
    for (locus_power &locus : loci) {
        pi *= locus.pi;
        pi_sib *= locus.pi_sib;
        locus.cumulative_pi = pi;
        locus.cumulative_pi_sib = pi_sib;
    }
    return loci;
}

std::size_t loci_needed_below(const std::vector<locus_power> &loci, double bound)
{
    // The comparison is strict: PIsib values 0.4, 0.5 and 0.5 accumulate to 0.4, 0.2 and 0.1, so a
    // bound of 0.15 needs 3 loci and a bound of 0.1 gives 0.
    for (std::size_t i = 0; i < loci.size(); i++)
        if (loci[i].cumulative_pi_sib < bound)
            return i + 1;
    return 0;
}
