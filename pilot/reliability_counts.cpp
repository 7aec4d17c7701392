// Counting successes by locus. A replicate shows at most two alleles, so
// "shows both a and b" is "shows exactly a and b", and "no allele other than a"
// is "shows exactly a" for a replicate that amplified.
#include "pilot/reliability_counts.h"

#include <algorithm>
#include <map>

namespace {

bool shows(const allele_set &shown, const std::string &allele)
{
    return std::find(shown.begin(), shown.end(), allele) != shown.end();
}

void add_sample_locus(locus_counts &counts, const sample_locus &group, const allele_set &genotype)
{
    counts.failed += group.failed;
    if (genotype.empty()) {
        counts.left_out++;
        counts.left_out_replicates += std::int64_t(group.amplified.size());
        return;
    }
    bool heterozygous = genotype.size() == 2;
    (heterozygous ? counts.heterozygous : counts.homozygous)++;
    success_count &count = heterozygous ? counts.r1 : counts.r2;
    for (const allele_set &shown : group.amplified) {
        count.replicates++;
        if (replicate_success(genotype, shown))
            count.successes++;
    }
}

} // namespace

bool replicate_success(const allele_set &genotype, const allele_set &shown)
{
    if (genotype.size() == 2)
        return shows(shown, genotype[0]) && shows(shown, genotype[1]);
    return std::all_of(shown.begin(), shown.end(), [&](const std::string &allele) { return allele == genotype[0]; });
}

pilot_counts count_successes(const pilot_replicates &replicates, const sample_genotypes &genotypes)
{
    pilot_counts counts;
    counts.all.locus = "all";
    std::map<std::string, std::size_t> locus_index;
    for (std::size_t i = 0; i < replicates.sample_loci.size(); i++) {
        const sample_locus &group = replicates.sample_loci[i];
        auto known = locus_index.emplace(group.locus, counts.loci.size());
        if (known.second) {
            counts.loci.emplace_back();
            counts.loci.back().locus = group.locus;
        }
        add_sample_locus(counts.loci[known.first->second], group, genotypes.genotypes[i]);
        add_sample_locus(counts.all, group, genotypes.genotypes[i]);
    }
    return counts;
}
