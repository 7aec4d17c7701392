// The check of a pilot's data: one row per sample-locus, its genotype and how
// its replicates stand against it, as a CSV table.
#ifndef ORTAVIN_PILOT_GENOTYPE_TABLE_H
#define ORTAVIN_PILOT_GENOTYPE_TABLE_H

#include <functional>
#include <string>
#include <vector>

#include "engine/tables/fitted_genotypes.h"
#include "engine/tables/replicate_tally.h"
#include "files/csv_table.h"

// sample,locus,allele1,allele2,replicates,amplified,agreeing,status,reason,probability:
// the genotype (a homozygote's allele in both columns, NA for one left out),
// the replicates listed, of them those that amplified and of these those that
// show exactly the genotype (NA for one left out); the status is "reference",
// "likelihood" (the most probable genotype under the joint fit), "consensus"
// or "left out", with the reason for the last; the posterior probability of a
// genotype the fit gives (NA for the others).
extern const std::vector<std::string> GENOTYPE_TABLE_COLUMNS;

// Hands each row of the table to each_row: every sample-locus of the tally, in
// the order of their first replicate, against the reference (with_reference)
// where it has the sample-locus, else the fit's genotype where fitted has one
// for the pair (empty without the fit), else the consensus.
void genotype_table_rows(const replicate_tally &tally, bool with_reference, const std::vector<fitted_genotype> &fitted,
                         const std::function<void(const csv_row &row)> &each_row);

#endif
