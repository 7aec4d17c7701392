/*
 * Copies the requests and rows of finished reports into figure data and passes these to the
 * renderers, which fill bytes and whose message is returned unchanged. The threshold and approach
 * figures use only values already computed. The multiple-step figure first obtains two
 * distributions through the workspace, and its drawing is given up when either cannot be had.
 */
#include "calculator/report_figures.h"

#include "figures/approach_figure.h"
#include "figures/figure_file.h"
#include "figures/threshold_figure.h"
#include "model/replicates_typed_distribution.h"

std::string render_threshold_table_figure(model_workspace &, const std::string &path, double width_cm,
                                          const threshold_table_request &request,
                                          const std::vector<threshold_table_row> &rows, std::string &bytes)
{
    // The initializer is positional: the ranges, the confidence level and the choice of P(E1),
    // then an empty row list that the loop below fills in the order of the report.
    threshold_figure_data figure = {request.nmin, request.nmax,       request.mmin,        request.mmax,
                                    request.confidence, request.binomial_e1, {}};
    figure.width_cm = width_cm;
    figure.rows.reserve(rows.size());
    for (const threshold_table_row &row : rows)
        figure.rows.push_back({row.m, row.n, row.r1_threshold, row.r2_threshold});
    return render_threshold_figure(path, figure, bytes);
}

std::string render_approach_listing_figure(model_workspace &, const std::string &path, double width_cm,
                                           const approach_listing_request &request,
                                           const std::vector<approach_listing_row> &rows, std::string &bytes)
{
    // Positional as well, with R1 and R2 between the ranges and the confidence level.
    approach_figure_data figure = {request.nmin, request.nmax, request.mmin,       request.mmax,
                                   request.r1,   request.r2,   request.confidence, request.binomial_e1,
                                   {}};
    figure.width_cm = width_cm;
    figure.rows.reserve(rows.size());
    for (const approach_listing_row &row : rows)
        figure.rows.push_back({row.m, row.n, row.p_e1, row.p_e2});
    return render_approach_figure(path, figure, bytes);
}

bool multiple_step_figure_of(model_workspace &workspace, const replicate_run &run, const enumeration_sums &sums,
                             multiple_step_figure_data &figure)
{
    run_limits limits = {run.ms, run.ns};
    // The heterozygote distribution is computed with R1 and the homozygote one with R2, both
    // within the same ms and ns.
    std::optional<std::vector<double>> het =
        replicates_typed_distribution(workspace, HETEROZYGOTE_HALF, limits, run.r1);
    std::optional<std::vector<double>> hom = replicates_typed_distribution(workspace, HOMOZYGOTE_HALF, limits, run.r2);
    // Both are needed before figure is assigned, so on false it keeps what it held.
    if (!het || !hom)
        return false;
    // The expected numbers are taken from the sums of the run, not worked out again from the
    // distributions, so that the figure agrees with the report.
    figure = {run.ms, run.ns, run.r1, run.r2, {*het, sums.het_expected_replicates},
              {*hom, sums.hom_expected_replicates}};
    return true;
}

std::string render_multiple_step_report_figure(model_workspace &workspace, const std::string &path, double width_cm,
                                               const replicate_run &run, const enumeration_sums &sums,
                                               std::string &bytes)
{
    multiple_step_figure_data figure;
    if (!multiple_step_figure_of(workspace, run, sums, figure))
        return figure_failure(path, "there is not enough memory for its distributions");
    // The width is set after multiple_step_figure_of, whose assignment replaces the whole
    // structure and would discard a width set earlier.
    figure.width_cm = width_cm;
    return render_multiple_step_figure(path, figure, bytes);
}
