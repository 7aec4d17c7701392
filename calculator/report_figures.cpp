#include "calculator/report_figures.h"

#include "figures/approach_figure.h"
#include "figures/threshold_figure.h"

std::string render_threshold_table_figure(const std::string &path, const threshold_table_request &request,
                                          const std::vector<threshold_table_row> &rows, std::string &bytes)
{
    threshold_figure_data figure = {request.nmin, request.nmax,       request.mmin,        request.mmax,
                                    request.confidence, request.binomial_e1, {}};
    figure.rows.reserve(rows.size());
    for (const threshold_table_row &row : rows)
        figure.rows.push_back({row.m, row.n, row.r1_threshold, row.r2_threshold});
    return render_threshold_figure(path, figure, bytes);
}

std::string render_approach_listing_figure(const std::string &path, const approach_listing_request &request,
                                           const std::vector<approach_listing_row> &rows, std::string &bytes)
{
    approach_figure_data figure = {request.nmin, request.nmax, request.mmin,       request.mmax,
                                   request.r1,   request.r2,   request.confidence, request.binomial_e1,
                                   {}};
    figure.rows.reserve(rows.size());
    for (const approach_listing_row &row : rows)
        figure.rows.push_back({row.m, row.n, row.p_e1, row.p_e2});
    return render_approach_figure(path, figure, bytes);
}
