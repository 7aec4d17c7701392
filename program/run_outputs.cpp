/*
 * Drives a run's figure, tables and resources as one group. Beginning is all or nothing: the first
 * refusal stops it and what was begun is abandoned. Finishing instead tries every output and
 * collects the failures. Callers follow a successful begin with either finish or abandon.
 */
#include "program/run_outputs.h"

#include "program/program_resources.h"

std::vector<failure> begin_run_outputs(figure_output &figure, bool plot_requested, const std::string &plot_name,
                                       std::initializer_list<table_start> tables, const char *results_name)
{
    if (std::optional<failure> refused = figure_output_begin(plot_requested, plot_name, figure))
        return {*refused};
    // Holds just the tables whose begin succeeded, so the cleanup skips the refused one and those
    // after it: if the second of three is refused, only the first is abandoned.
    std::vector<csv_output *> begun;
    std::optional<failure> refused;
    for (const table_start &table : tables) {
        refused = csv_output_begin(table.requested, *table.name, table.header, *table.output);
        if (refused)
            break;
        begun.push_back(table.output);
    }
    // Comes last, so a refused figure or table means the results file is not opened.
    if (!refused)
        refused = acquire_program_resources(results_name);
    if (!refused)
        return {};
    for (csv_output *table : begun)
        csv_output_abandon(*table);
    figure_output_abandon(figure);
    return {*refused};
}

void abandon_run_outputs(std::initializer_list<csv_output *> tables, figure_output &figure)
{
    for (csv_output *table : tables)
        csv_output_abandon(*table);
    figure_output_abandon(figure);
}

std::vector<failure>
finish_run_outputs(std::initializer_list<csv_output *> tables, figure_output &figure,
                   const std::function<std::string(const std::string &path, std::string &bytes)> &render)
{
    std::vector<failure> failures;
    // A table that fails to commit does not stop the later tables or the figure.
    for (csv_output *table : tables)
        if (std::optional<failure> refused = csv_output_commit(*table))
            failures.push_back(*refused);
    if (std::optional<failure> refused = figure_output_write(figure, render))
        failures.push_back(*refused);
    return failures;
}
