// The genotypes table read as the pilot reads its replicates: every row of a
// sample at a locus is one typing, and a genotype table has one per
// sample-locus, so a pair with two is a sample given twice. The tally keeps
// the alleles a typing showed; they become indexes into each locus's own
// alleles here.
#include "engine/matches/typed_samples.h"

#include <algorithm>

#include "engine/tables/replicate_tally.h"
#include "engine/tables/table_rows.h"

namespace {

// The index of allele among the locus's alleles, added when it is new.
int locus_allele(const replicate_tally &tally, name_id allele, std::vector<int> &index_of,
                 std::vector<std::string> &alleles)
{
    if (index_of[allele] < 0) {
        index_of[allele] = int(alleles.size());
        alleles.push_back(tally.alleles.names[allele]);
    }
    return index_of[allele];
}

} // namespace

bool read_typed_sample_rows(const std::string &name, const table_row_source &rows, typed_samples &samples,
                            genotype_rows_read &read, std::string &error)
{
    replicate_tally tally;
    tally_begin(tally, DEFAULT_MISSING_CODES);
    if (!read_replicate_rows(name, rows, layout_request{}, tally, read, error))
        return false;
    samples = typed_samples{};
    samples.samples = tally.samples.names;
    samples.loci = tally.loci.names;
    samples.alleles.assign(samples.loci.size(), {});
    samples.genotypes.assign(samples.samples.size(), std::vector<locus_genotype>(samples.loci.size()));
    std::vector<std::vector<int>> index_of(samples.loci.size(), std::vector<int>(tally.alleles.names.size(), -1));
    for (const pair_tally &pair : tally.pairs) {
        if (pair.listed > 1) {
            error = input_error(name, pair.first_line,
                                "sample " + tally.samples.names[pair.sample] + " is given more than once at locus " +
                                    tally.loci.names[pair.locus] + "; a genotypes table has one row per sample.");
            return false;
        }
        if (pair.patterns == NO_NAME)
            continue;
        const allele_pattern &shown = tally.patterns[pair.patterns];
        std::vector<int> &index = index_of[pair.locus];
        std::vector<std::string> &alleles = samples.alleles[pair.locus];
        int first = locus_allele(tally, shown.first, index, alleles);
        int second = shown.second == NO_NAME ? first : locus_allele(tally, shown.second, index, alleles);
        samples.genotypes[pair.sample][pair.locus] = {std::min(first, second), std::max(first, second)};
    }
    return true;
}
