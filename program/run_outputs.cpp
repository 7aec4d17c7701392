#include "program/run_outputs.h"

#include "program/program_resources.h"

bool begin_run_outputs(figure_output &figure, bool plot_requested, const std::string &plot_name,
                       std::initializer_list<table_start> tables, const char *results_name)
{
    if (!figure_output_begin(plot_requested, plot_name, figure))
        return false;
    std::vector<csv_output *> begun;
    bool complete = true;
    for (const table_start &table : tables) {
        complete = csv_output_begin(table.requested, *table.name, table.header, *table.output);
        if (!complete)
            break;
        begun.push_back(table.output);
    }
    complete = complete && acquire_program_resources(results_name);
    if (!complete) {
        for (csv_output *table : begun)
            csv_output_abandon(*table);
        figure_output_abandon(figure);
    }
    return complete;
}

void abandon_run_outputs(std::initializer_list<csv_output *> tables, figure_output &figure)
{
    for (csv_output *table : tables)
        csv_output_abandon(*table);
    figure_output_abandon(figure);
}

bool finish_run_outputs(std::initializer_list<csv_output *> tables, figure_output &figure,
                        const std::function<std::string(const std::string &path, std::string &bytes)> &render)
{
    bool written = true;
    for (csv_output *table : tables)
        written = csv_output_commit(*table) && written;
    return figure_output_write(figure, render) && written;
}
