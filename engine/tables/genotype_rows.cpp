// The rows of a genotype table become records for the tally: one per row of a
// long table, one per locus of a row of a wide one; wherever the rows come
// from.
#include "engine/tables/genotype_rows.h"

#include "engine/message_text.h"
#include "engine/valid_utf8.h"

namespace {

// What a table's rows are read with once its header is known.
struct file_reading {
    const std::string &path; // what messages call the table
    replicate_tally &tally;
    bool replicates;
    table_layout layout;
    std::vector<std::string> header; // the header's names, for messages
    std::size_t third_column = NO_COLUMN; // where the row's third allele is, for messages
};

std::string column_error(const file_reading &reading, std::int64_t line, std::size_t column, const std::string &what)
{
    return reading.path + ", line " + std::to_string(line) + ", column " + quoted_text(reading.header[column]) + ": " +
           valid_utf8(what);
}

// The column the part of a record was read from.
std::size_t column_of(const file_reading &reading, record_part part, const locus_columns *locus)
{
    switch (part) {
    case record_part::sample:
        return reading.layout.sample;
    case record_part::locus:
        return locus != nullptr ? locus->first : reading.layout.locus;
    case record_part::replicate:
        return reading.layout.replicate;
    case record_part::allele1:
        return locus != nullptr ? locus->first : reading.layout.allele1;
    case record_part::allele2:
        return locus != nullptr ? locus->second : reading.layout.allele2;
    case record_part::allele3:
        return reading.third_column;
    case record_part::record:
        break;
    }
    return NO_COLUMN;
}

// Hands one record to the tally; false with the message in error.
bool tally_record(const file_reading &reading, const replicate_record &record, std::int64_t line,
                  const locus_columns *locus, std::string &error)
{
    record_problem problem;
    bool counted = reading.replicates ? tally_replicate(reading.tally, record, line, problem)
                                      : tally_reference(reading.tally, record, line, problem);
    if (counted)
        return true;
    if (problem.line >= 0) {
        error = input_error(reading.path, problem.line, problem.what); // a replicate held back
        return false;
    }
    bool of_a_value = problem.part == record_part::allele1 || problem.part == record_part::allele2 ||
                      problem.part == record_part::allele3;
    error = of_a_value ? column_error(reading, line, column_of(reading, problem.part, locus), problem.what)
                       : input_error(reading.path, line, problem.what);
    return false;
}

// The row's replicate label, "" for the next replicate when no column numbers
// them; false when the column has none.
bool replicate_label(const file_reading &reading, const table_row &row, std::string_view &label, std::string &error)
{
    label = std::string_view();
    if (reading.layout.replicate == NO_COLUMN || !reading.replicates)
        return true;
    label = row.fields[reading.layout.replicate];
    if (!label.empty())
        return true;
    error = input_error(reading.path, row.line, "the replicate is empty.");
    return false;
}

// A replicate's third allele is read, as a false one beside the true ones, a
// fourth refused; a reference genotype has at most two.
bool read_long_row(file_reading &reading, const table_row &row, std::string &error)
{
    const table_layout &layout = reading.layout;
    std::string_view label;
    if (!replicate_label(reading, row, label, error))
        return false;
    std::string_view third;
    for (std::size_t column : layout.further_alleles) {
        if (is_missing_allele(reading.tally, row.fields[column]))
            continue;
        if (reading.replicates && third.empty()) {
            third = row.fields[column];
            reading.third_column = column;
            continue;
        }
        error = column_error(reading, row.line, column,
                             std::string(reading.replicates ? "a fourth" : "a third") + " allele, " +
                                 quoted_text(row.fields[column]) + "; a " +
                                 (reading.replicates ? "replicate shows at most three." : "genotype has at most two."));
        return false;
    }
    replicate_record record = {row.fields[layout.sample], row.fields[layout.locus], label, row.fields[layout.allele1],
                               row.fields[layout.allele2], third};
    return tally_record(reading, record, row.line, nullptr, error);
}

bool read_wide_row(const file_reading &reading, const table_row &row, std::string &error)
{
    const table_layout &layout = reading.layout;
    std::string_view label;
    if (!replicate_label(reading, row, label, error))
        return false;
    for (const locus_columns &locus : layout.loci) {
        replicate_record record = {row.fields[layout.sample], locus.locus, label, row.fields[locus.first],
                                   row.fields[locus.second]};
        bool untyped = is_missing_allele(reading.tally, record.allele1) && is_missing_allele(reading.tally, record.allele2);
        if (!reading.replicates && untyped)
            continue;
        if (!tally_record(reading, record, row.line, &locus, error))
            return false;
    }
    return true;
}

// Reads the rows: the header gives the layout, each further row its records.
bool read_rows(file_reading &reading, const table_row_source &rows, const layout_request &request,
               std::string &error)
{
    bool header_read = false;
    auto each_row = [&](const table_row &row, std::string &failure) {
        if (header_read)
            return reading.layout.shape == table_shape::wide_table ? read_wide_row(reading, row, failure)
                                                                   : read_long_row(reading, row, failure);
        header_read = true;
        if (!find_table_layout(reading.path, row, request, reading.layout, failure))
            return false;
        reading.header.assign(row.fields.begin(), row.fields.end());
        return true;
    };
    return rows(each_row, error);
}

} // namespace

bool read_replicate_rows(const std::string &name, const table_row_source &rows, const layout_request &request,
                         replicate_tally &tally, genotype_rows_read &read, std::string &error)
{
    file_reading reading = {name, tally, true, {}, {}};
    record_problem problem;
    if (!read_rows(reading, rows, request, error))
        return false;
    if (!tally_end(tally, problem)) {
        error = input_error(name, problem.line, problem.what);
        return false;
    }
    read.layout = reading.layout;
    read.header = reading.header;
    if (tally.rows == 0) {
        error = name + ": the file has a header but no replicates.";
        return false;
    }
    return true;
}

bool read_reference_rows(const std::string &name, const table_row_source &rows, replicate_tally &tally,
                         std::string &error)
{
    file_reading reading = {name, tally, false, {}, {}};
    layout_request request;
    request.replicates = false;
    return read_rows(reading, rows, request, error);
}

std::string replicates_description(const genotype_rows_read &read, char delimiter)
{
    table_row header;
    for (const std::string &name : read.header)
        header.fields.emplace_back(name);
    std::string description = layout_description(header, read.layout, delimiter);
    if (read.layout.replicate == NO_COLUMN)
        description += "No replicate column: each further row of a sample at a locus is its next replicate, in the "
                       "order of the file.\n";
    return description;
}
