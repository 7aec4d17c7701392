// A simulated pilot's rows (simulation/study_simulation.h) tallied as the
// pilot tallies the rows of its file, for the studies and benchmarks of its estimates.
#ifndef ORTAVIN_BENCH_SIMULATED_TALLY_H
#define ORTAVIN_BENCH_SIMULATED_TALLY_H

#include <string>
#include <vector>

#include "engine/tables/replicate_tally.h"
#include "study_simulation.h"

inline replicate_tally simulated_tally(const std::vector<replicate_row> &rows)
{
    replicate_tally tally;
    tally_begin(tally, DEFAULT_MISSING_CODES);
    std::int64_t line = 2;
    for (const replicate_row &row : rows) {
        const std::string replicate = std::to_string(row.replicate);
        const std::string first = row.alleles.first ? std::to_string(row.alleles.first) : "";
        const std::string second = row.alleles.second ? std::to_string(row.alleles.second) : "";
        record_problem problem;
        tally_replicate(tally, {row.sample, row.locus, replicate, first, second}, line++, problem);
    }
    record_problem problem;
    tally_end(tally, problem); // the replicates the tally held back
    return tally;
}

#endif
