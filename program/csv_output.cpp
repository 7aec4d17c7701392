/*
 * Lets a run make the same calls whether or not a table was asked for: the requested flag turns
 * each into nothing. Begin sets it; a refused begin, a commit or an abandon clears it.
 */
#include "program/csv_output.h"

std::optional<failure> csv_output_begin(bool requested, const std::string &name,
                                        const std::vector<std::string> &header, csv_output &output)
{
    output.requested = requested;
    if (!requested)
        return std::nullopt;
    std::optional<failure> refused = csv_table_begin(name, header, output.table);
    if (refused)
        output.requested = false;
    return refused;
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

std::optional<failure> csv_output_commit(csv_output &output)
{
    if (!output.requested)
        return std::nullopt;
    // Cleared before the commit, so a later abandon does nothing even if the commit fails.
    output.requested = false;
    return csv_table_commit(output.table);
}

void csv_output_abandon(csv_output &output)
{
    if (output.requested)
        csv_table_abandon(output.table);
    output.requested = false;
}
