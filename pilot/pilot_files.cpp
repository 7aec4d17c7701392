// The two files of a pilot read row by row (engine/tables/table_rows.h) into the
// tally (engine/tables/genotype_rows.h).
#include "pilot/pilot_files.h"

#include "engine/tables/genalex_sheet.h"
#include "engine/tables/genotype_rows.h"
#include "engine/tables/table_rows.h"

namespace {

// What the reading of a file found beside its rows.
struct file_reading {
    char delimiter = 0;
    bool genalex = false;      // a GenAlEx sheet, whose count and title lines were passed over
    bool in_code_page = false; // not UTF-8, read in the code page
};

// The rows of the file at path, its delimiter given or else found from its
// first line, a file that is not UTF-8 read in fallback's code page.
table_row_source file_rows(const std::string &path, char delimiter, const code_page &fallback, file_reading &read)
{
    return [&path, delimiter, &fallback, &read](const table_row_visitor &visit, std::string &error) {
        const table_preamble preamble = [&read](const table_row &first) {
            const std::int64_t lines = genalex_preamble(first);
            read.genalex = lines > 0;
            return lines;
        };
        return read_table_rows(path, delimiter, visit, read.delimiter, error, preamble, fallback, &read.in_code_page);
    };
}

// The lines a report gives the reading of a file before its description.
std::string reading_notes(const std::string &path, const code_page &fallback, const file_reading &read)
{
    std::string notes;
    if (read.in_code_page)
        notes += code_page_note(path, fallback.number) + "\n";
    if (read.genalex)
        notes += "A GenAlEx sheet: its count and title lines passed over\n";
    return notes;
}

} // namespace

bool read_pilot_replicates(const std::string &path, const table_request &request, std::string &description,
                           replicate_tally &tally, std::string &error)
{
    file_reading file;
    genotype_rows_read read;
    if (!read_replicate_rows(path, file_rows(path, request.delimiter, request.fallback, file), request.layout, tally,
                             read, error))
        return false;
    description = reading_notes(path, request.fallback, file) + replicates_description(read, file.delimiter);
    return true;
}

bool read_reference_genotypes(const std::string &path, const code_page &fallback, replicate_tally &tally,
                              bool &in_code_page, std::string &error)
{
    file_reading file;
    const bool read = read_reference_rows(path, file_rows(path, 0, fallback, file), tally, error);
    in_code_page = file.in_code_page;
    return read;
}
