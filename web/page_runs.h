// One run of a program for the page, as the programs make it
// from their command line: the same checks and messages, the same report and
// CSV bytes, held in the module's own in-memory files and given back as texts.
#ifndef ORTAVIN_WEB_PAGE_RUNS_H
#define ORTAVIN_WEB_PAGE_RUNS_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What one run gives: the status the program would end with (0, 1 for a value
// out of range or a bad input file, 2 for a usage error), what it said on
// standard error, the report as the results file holds it, its CSV table and
// the pilot's table of genotypes (the caller's confirmed genotypes) and the
// caller's PCRs of the next round (each empty unless the run made it), and
// the planner's figure as JSON: {loci, level, cost, assurance, planned,
// costs: [[level, cost]...], wrong: [P(k loci wrong), k = 0..loci]}, or the
// caller's: {loci: [{name, confirmed, pending, failed}: counts after k = 1, 2, ...
// replicates], posteriors: how many confirmed genotypes have one, classes:
// their counts by floor(-log10(1 - posterior)), 0..6}, or the matcher's:
// {samples, pi, piSib: over the first k loci in order of power, mismatches:
// pairs of samples by the loci they differ at, 0..loci}.
struct page_run {
    int status = 0;
    std::string message;
    std::string report;
    std::string table;
    std::string genotypes;
    std::string next_round;
    std::string figure;
};

// The folder the pilot's input files are put in, and its working folder
// during a run: the report names them as given, without a folder.
const char PILOT_FOLDER[] = "/pilot";

// The calculator: values[0] is the function (1 to 6), the rest its values in
// the order the program takes them.
page_run run_calculator_function(const std::vector<std::string> &values);

// How far a scan has come: rows written of the grid's total, told about once
// for every hundredth of the grid.
using scan_progress = std::function<void(std::int64_t rows_done, std::int64_t rows_total)>;

// The scan: R1_max, R1_min, R2_max, R2_min and the step interval.
page_run run_scan_values(const std::vector<std::string> &values, const scan_progress &progress);

// The pilot: its options and its replicates file as the program takes them
// after its name (the files they name already in PILOT_FOLDER).
page_run run_pilot_arguments(const std::vector<std::string> &arguments);

// The planner: its options as the program takes them after its name (a
// pilot's table that --estimates names already in PILOT_FOLDER).
page_run run_plan_arguments(const std::vector<std::string> &arguments);

// The caller and the matcher, likewise; the caller's genotypes table is its
// confirmed genotypes, one row per sample (its --genotypes).
page_run run_call_arguments(const std::vector<std::string> &arguments);
page_run run_match_arguments(const std::vector<std::string> &arguments);

#endif
