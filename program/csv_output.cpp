#include "program/csv_output.h"

#include <cstdio>

static void cannot_write(const std::string &name, const std::string &reason)
{
    std::fprintf(stderr, "Cannot write %s: %s\n", name.c_str(), reason.c_str());
}

bool csv_output_begin(bool requested, const std::string &name, const std::vector<std::string> &header,
                      csv_output &output)
{
    output.requested = requested;
    if (!requested)
        return true;
    std::string error;
    if (csv_table_begin(name, header, output.table, error))
        return true;
    cannot_write(name, error);
    output.requested = false;
    return false;
}

void csv_output_row(csv_output &output, const csv_row &row)
{
    if (output.requested)
        csv_table_write_row(output.table, row);
}

void csv_output_text(csv_output &output, const std::string &lines)
{
    if (output.requested)
        csv_table_write_text(output.table, lines);
}

bool csv_output_commit(csv_output &output)
{
    if (!output.requested)
        return true;
    output.requested = false;
    std::string error;
    if (csv_table_commit(output.table, error))
        return true;
    cannot_write(output.table.file.target, error);
    return false;
}

void csv_output_abandon(csv_output &output)
{
    if (output.requested)
        csv_table_abandon(output.table);
    output.requested = false;
}
