// The genotypes file, read through the engine's table reader (libcsv), in
// the fallback code page where it is not UTF-8.
#include "engine/matches/typed_samples.h"

#include "engine/tables/table_layout.h"
#include "engine/tables/table_rows.h"

bool read_typed_samples(const std::string &path, const code_page &fallback, typed_samples &samples,
                        std::string &description, std::string &error)
{
    char delimiter = 0;
    bool in_code_page = false;
    const table_row_source rows = [&](const table_row_visitor &visit, std::string &failure) {
        return read_table_rows(path, 0, visit, delimiter, failure, {}, fallback, &in_code_page);
    };
    genotype_rows_read read;
    if (!read_typed_sample_rows(path, rows, samples, read, error))
        return false;
    table_row header;
    for (const std::string &name : read.header)
        header.fields.emplace_back(name);
    description = layout_description(header, read.layout, delimiter);
    if (in_code_page)
        description = code_page_note(path, fallback.number) + "\n" + description;
    return true;
}
