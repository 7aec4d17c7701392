// The CSV table that --csv asks a run for: nothing when it was not asked for,
// and what went wrong, naming the file, when it cannot be written.
#ifndef ORTAVIN_PROGRAM_CSV_OUTPUT_H
#define ORTAVIN_PROGRAM_CSV_OUTPUT_H

#include <optional>
#include <string>
#include <vector>

#include "files/csv_table.h"
#include "engine/failure.h"

struct csv_output {
    bool requested = false;
    csv_table_file table;
};

// Starts the table named name, with its header, when requested. Nothing when
// started or not requested; "Cannot write NAME: REASON" when it cannot be.
std::optional<failure> csv_output_begin(bool requested, const std::string &name,
                                        const std::vector<std::string> &header, csv_output &output);

// One row, when the table was asked for.
void csv_output_row(csv_output &output, const csv_row &row);

// Whole lines formed already, when the table was asked for.
void csv_output_text(csv_output &output, const std::string &lines);

// Puts the complete table in place, when it was asked for. Nothing when done
// or not asked for; "Cannot write NAME: REASON" when that fails.
std::optional<failure> csv_output_commit(csv_output &output);

// Leaves no table behind: for a run that ends before its report.
void csv_output_abandon(csv_output &output);

#endif
