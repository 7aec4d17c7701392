/*
 * Turns a tally of replicates into table rows, one for each pair in the tally. genotype_table_rows
 * walks the pairs in order, has table_genotype settle each genotype, and passes the result through
 * genotype_row to the caller's each_row. No row is kept here, so the caller decides what becomes
 * of it.
 */
#include "pilot/genotype_table.h"

#include <cstdint>
#include <utility>

#include "engine/tables/sample_genotypes.h"

// The order must match the list genotype_row returns, since the fields carry no names.
const std::vector<std::string> GENOTYPE_TABLE_COLUMNS = {"sample",    "locus",     "allele1",  "allele2", "replicates",
                                                         "amplified", "agreeing", "status", "reason", "probability"};

namespace {

csv_row genotype_row(const replicate_tally &tally, const pair_tally &pair, const sample_locus_call &call,
                     csv_field probability)
{
    const called_genotype &genotype = call.genotype;
    // A left-out genotype has NA for both alleles and for agreeing but gives a reason; a called
    // one is the reverse.
    bool called = genotype.source != genotype_source::left_out;
    csv_field first = called ? csv_field(tally.alleles.names[genotype.first]) : csv_field(csv_no_value{});
    // NO_NAME marks a homozygote and is no index: first 156 with second NO_NAME gives 156,156.
    csv_field second = !called                       ? csv_field(csv_no_value{})
                       : genotype.second == NO_NAME ? first
                                                    : csv_field(tally.alleles.names[genotype.second]);
    return {tally.samples.names[pair.sample],
            tally.loci.names[pair.locus],
            first,
            second,
            std::int64_t(pair.listed),
            call.amplified,
            called ? csv_field(call.agreeing) : csv_field(csv_no_value{}),
            std::string(genotype_source_name(genotype.source)),
            called ? csv_field(csv_no_value{}) : csv_field(genotype.reason),
            std::move(probability)};
}

} // namespace

void genotype_table_rows(const replicate_tally &tally, bool with_reference, const std::vector<fitted_genotype> &fitted,
                         const std::function<void(const csv_row &row)> &each_row)
{
    for (std::size_t p = 0; p < tally.pairs.size(); ++p) {
        // Declared inside the loop so that no pair inherits the probability of the one before.
        bool has_probability = false;
        double probability = 0;
        const sample_locus_call call = table_genotype(tally, p, with_reference, fitted, has_probability, probability);
        each_row(genotype_row(tally, tally.pairs[p], call,
                              has_probability ? csv_field(probability) : csv_field(csv_no_value{})));
    }
}
