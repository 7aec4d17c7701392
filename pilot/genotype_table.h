// The check of a pilot's data: one row per sample-locus, its genotype and how
// its replicates stand against it, as a CSV table.
#ifndef ORTAVIN_PILOT_GENOTYPE_TABLE_H
#define ORTAVIN_PILOT_GENOTYPE_TABLE_H

#include <string>
#include <vector>

#include "pilot/replicate_tally.h"

// sample,locus,allele1,allele2,replicates,amplified,agreeing,status,reason:
// the genotype (a homozygote's allele in both columns, NA for one left out),
// the replicates listed, of them those that amplified and of these those that
// show exactly the genotype (NA for one left out); the status is "reference",
// "consensus" or "left out", with the reason for the last.
extern const std::vector<std::string> GENOTYPE_TABLE_COLUMNS;

// Writes the table of every sample-locus of the tally, in the order of their
// first replicate, against the reference (with_reference) or the consensus.
// False with the reason in error; the target is then left as it was.
bool write_genotype_table(const std::string &path, const replicate_tally &tally, bool with_reference,
                          std::string &error);

#endif
