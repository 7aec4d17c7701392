// The genotypes file, read through the engine's table reader (libcsv).
#include "engine/matches/typed_samples.h"

#include "engine/tables/table_layout.h"
#include "engine/tables/table_rows.h"

bool read_typed_samples(const std::string &path, typed_samples &samples, std::string &description,
                        std::string &error)
{
    char delimiter = 0;
    const table_row_source rows = [&](const table_row_visitor &visit, std::string &failure) {
        return read_table_rows(path, 0, visit, delimiter, failure);
    };
    genotype_rows_read read;
    if (!read_typed_sample_rows(path, rows, samples, read, error))
        return false;
    table_row header;
    for (const std::string &name : read.header)
        header.fields.emplace_back(name);
    description = layout_description(header, read.layout, delimiter);
    return true;
}
