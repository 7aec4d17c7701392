#include "pilot/genotype_table.h"

#include <cstdint>

#include "engine/tables/sample_genotypes.h"

const std::vector<std::string> GENOTYPE_TABLE_COLUMNS = {"sample",    "locus",     "allele1",  "allele2", "replicates",
                                                         "amplified", "agreeing", "status", "reason"};

namespace {

csv_row genotype_row(const replicate_tally &tally, const pair_tally &pair, const sample_locus_call &call)
{
    const called_genotype &genotype = call.genotype;
    bool called = genotype.source != genotype_source::left_out;
    csv_field first = called ? csv_field(tally.alleles.names[genotype.first]) : csv_field(csv_no_value{});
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
            called ? csv_field(csv_no_value{}) : csv_field(genotype.reason)};
}

} // namespace

void genotype_table_rows(const replicate_tally &tally, bool with_reference,
                         const std::function<void(const csv_row &row)> &each_row)
{
    for (const pair_tally &pair : tally.pairs)
        each_row(genotype_row(tally, pair, call_sample_locus(tally, pair, with_reference)));
}
