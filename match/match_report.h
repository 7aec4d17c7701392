// The report of ortavin_match and its CSV tables.
#ifndef ORTAVIN_MATCH_MATCH_REPORT_H
#define ORTAVIN_MATCH_MATCH_REPORT_H

#include <string>
#include <vector>

#include "files/csv_table.h"
#include "engine/matches/locus_power.h"
#include "match/match_options.h"
#include "engine/matches/sample_matching.h"
#include "engine/matches/typed_samples.h"
#include "match/typing_error_rates.h"

// What a run found, for its report, tables and figure.
struct match_findings {
    std::string table_description;
    std::vector<locus_typing_errors> rates; // per locus of the table
    std::vector<locus_power> loci;        // in order of power
    match_summary summary;
};

// Writes the report through results_log, from its header to the dashes.
void write_match_report(const match_options &options, const typed_samples &samples, const match_findings &findings);

// sample,individual,loci_typed, and individual_by_count with the count-based grouping.
std::vector<std::string> sample_csv_columns(const match_options &options);
std::vector<csv_row> sample_csv_rows(const typed_samples &samples, const match_summary &summary);

extern const std::vector<std::string> PAIR_CSV_COLUMNS;
csv_row pair_csv_row(const typed_samples &samples, const sample_pair &pair);

extern const std::vector<std::string> LOCUS_CSV_COLUMNS;
std::vector<csv_row> locus_csv_rows(const typed_samples &samples, const std::vector<locus_power> &loci);

#endif
