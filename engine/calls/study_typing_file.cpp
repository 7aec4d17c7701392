// The study's replicates file, read through the engine's table reader
// (libcsv) with a GenAlEx sheet's count and title lines passed over, in the
// fallback code page where it is not UTF-8.
#include "engine/calls/study_typing.h"

#include "engine/tables/genalex_sheet.h"
#include "engine/tables/table_rows.h"

bool read_study_typing(const std::string &path, const study_reading &reading, study_typing &study,
                       std::string &error)
{
    char delimiter = 0;
    bool genalex = false;
    bool in_code_page = false;
    const table_row_source rows = [&](const table_row_visitor &visit, std::string &message) {
        return read_table_rows(
            path, reading.request.delimiter, visit, delimiter, message,
            [&genalex](const table_row &first) {
                const std::int64_t lines = genalex_preamble(first);
                genalex = lines > 0;
                return lines;
            },
            reading.request.fallback, &in_code_page);
    };
    genotype_rows_read read;
    if (!read_study_typing_rows(path, rows, reading, study, read, error))
        return false;
    study.description = replicates_description(read, delimiter);
    if (genalex)
        study.description = "A GenAlEx sheet: its count and title lines passed over\n" + study.description;
    if (in_code_page)
        study.description = code_page_note(path, reading.request.fallback.number) + "\n" + study.description;
    return true;
}
