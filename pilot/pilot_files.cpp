// The two files of a pilot read row by row (engine/tables/table_rows.h) into the
// tally (engine/tables/genotype_rows.h).
#include "pilot/pilot_files.h"

#include "engine/tables/genalex_sheet.h"
#include "engine/tables/genotype_rows.h"
#include "engine/tables/table_rows.h"

namespace {

// The rows of the file at path, its delimiter given or else found from its
// first line, and then kept in used_delimiter; a GenAlEx sheet's count and
// title lines passed over, and genalex then set.
table_row_source file_rows(const std::string &path, char delimiter, char &used_delimiter, bool &genalex)
{
    return [&path, delimiter, &used_delimiter, &genalex](const table_row_visitor &visit, std::string &error) {
        const table_preamble preamble = [&genalex](const table_row &first) {
            const std::int64_t lines = genalex_preamble(first);
            genalex = lines > 0;
            return lines;
        };
        return read_table_rows(path, delimiter, visit, used_delimiter, error, preamble);
    };
}

} // namespace

bool read_pilot_replicates(const std::string &path, const table_request &request, std::string &description,
                           replicate_tally &tally, std::string &error)
{
    char delimiter = 0;
    bool genalex = false;
    genotype_rows_read read;
    if (!read_replicate_rows(path, file_rows(path, request.delimiter, delimiter, genalex), request.layout, tally, read,
                             error))
        return false;
    description = replicates_description(read, delimiter);
    if (genalex)
        description = "A GenAlEx sheet: its count and title lines passed over\n" + description;
    return true;
}

bool read_reference_genotypes(const std::string &path, replicate_tally &tally, std::string &error)
{
    char delimiter = 0;
    bool genalex = false;
    return read_reference_rows(path, file_rows(path, 0, delimiter, genalex), tally, error);
}
