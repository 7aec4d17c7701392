// The typing errors of each locus from a pilot's estimates: dropout
// 1 - r1_estimate and false alleles 1 - r2_estimate, a locus without an
// estimate (NA: no heterozygote, say) taking that of all loci (the row
// "all"), or none (0) without one.
#ifndef ORTAVIN_ENGINE_MATCHES_LOCUS_ERROR_RATES_H
#define ORTAVIN_ENGINE_MATCHES_LOCUS_ERROR_RATES_H

#include <string>
#include <vector>

#include "engine/matches/locus_typing_errors.h"
#include "engine/tables/genotype_rows.h"

// The rates of each of loci from rows, the table of ortavin_pilot --csv (the
// columns locus, r1_estimate and r2_estimate among others), named name in
// every message. False with "NAME, line N: what" or "NAME: what" when the rows
// cannot be had, a column is missing, an estimate is not a probability, or a
// locus of loci has no row.
bool read_locus_error_rate_rows(const std::string &name, const table_row_source &rows,
                                const std::vector<std::string> &loci, std::vector<locus_typing_errors> &rates,
                                std::string &error);

#endif
