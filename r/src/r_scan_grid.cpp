// The scan over the grid of R1 and R2: one row per grid point in scan order
// (R1 from its maximum down, and for each R1 every R2 from its maximum down),
// R1 and R2 as the scan's table gives them (the doubles nearest to their five
// printed decimals), with the expected replicates of the multiple-step method at the minimal
// approach, and that approach as ns and ms; NA in those four where no
// approach reaches 99 %.
//
// Every CHECK_ROWS rows the scan looks for an interrupt (Esc, Ctrl-C) without
// leaving the computation, so that the scan's own memory is given back before
// the interrupt reaches R, and shows its progress through the R function it is
// given, as function(done, rows) (or none when that is NULL). An error of that function is raised once
// the scan has ended the same way.
#include <cstdint>
#include <exception>
#include <optional>

#include <Rcpp.h>

#include "console/number_text.h"
#include "model/model_workspace.h"
#include "r_rejection.h"
#include "scan/grid_reuse.h"
#include "scan/grid_walk.h"

namespace {

const std::int64_t CHECK_ROWS = 512;

void check_interrupt(void *)
{
    R_CheckUserInterrupt();
}

// True when an interrupt is pending; R_ToplevelExec keeps its jump inside.
bool interrupt_pending()
{
    return R_ToplevelExec(check_interrupt, nullptr) == FALSE;
}

} // namespace

// [[Rcpp::export(.scan_grid)]]
Rcpp::List scan_grid_table(double r1_max, double r1_min, double r2_max, double r2_min, double step,
                           Rcpp::Nullable<Rcpp::Function> progress)
{
    const scan_parameters parameters = {r1_max, r1_min, r2_max, r2_min, step};
    stop_if_rejected(scan_parameter_rejection(parameters));
    const std::int64_t rows = grid_side_values(parameters, R1_SIDE) * grid_side_values(parameters, R2_SIDE);
    Rcpp::NumericVector r1(rows), r2(rows), het_expected(rows), hom_expected(rows);
    Rcpp::IntegerVector ns(rows), ms(rows);
    std::optional<Rcpp::Function> show_progress;
    if (progress.isNotNull())
        show_progress = Rcpp::Function(progress.get());
    std::int64_t row = 0;
    bool interrupted = false;
    std::exception_ptr progress_failure; // the progress function's error, raised once the scan has ended
    model_workspace workspace;
    const bool complete = scan_grid_points(workspace, parameters, [&](double point_r1, double point_r2,
                                                                      const approach_plan &point) {
        const bool reached = !is_no_approach(point.best);
        r1[row] = fixed5_value(point_r1);
        r2[row] = fixed5_value(point_r2);
        het_expected[row] = reached ? point.sums.het_expected_replicates : NA_REAL;
        hom_expected[row] = reached ? point.sums.hom_expected_replicates : NA_REAL;
        ns[row] = reached ? point.best.n : NA_INTEGER;
        ms[row] = reached ? point.best.m : NA_INTEGER;
        row++;
        if (row % CHECK_ROWS != 0 && row != rows)
            return true;
        interrupted = interrupt_pending();
        if (interrupted || !show_progress)
            return !interrupted;
        try {
            (*show_progress)(double(row), double(rows));
        } catch (...) {
            progress_failure = std::current_exception();
            return false;
        }
        return true;
    });
    if (interrupted)
        throw Rcpp::internal::InterruptedException();
    if (progress_failure)
        std::rethrow_exception(progress_failure);
    if (!complete)
        stop_for_lack_of_memory();
    return Rcpp::List::create(Rcpp::Named("r1") = r1, Rcpp::Named("r2") = r2,
                              Rcpp::Named("het_expected_replicates") = het_expected,
                              Rcpp::Named("hom_expected_replicates") = hom_expected, Rcpp::Named("ns") = ns,
                              Rcpp::Named("ms") = ms);
}
