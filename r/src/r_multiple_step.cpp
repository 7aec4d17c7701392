// The multiple-step method: the expected number of replicates typed and the
// reliability of the call, for a homozygote and a heterozygote, element by
// element over vectors of one length.
#include <optional>

#include <Rcpp.h>

#include "engine/computations.h"
#include "engine/request_checks.h"
#include "r_rejection.h"

// [[Rcpp::export(.multiple_step)]]
Rcpp::List multiple_step_table(Rcpp::IntegerVector ms, Rcpp::IntegerVector ns, Rcpp::NumericVector r1,
                               Rcpp::NumericVector r2)
{
    // The length comes from ms alone and indexes the other three vectors too, so each must hold at
    // least as many elements.
    const R_xlen_t count = ms.size();
    // All elements are checked before any is computed: a bad last element stops the call before
    // the sums begin, and the first rejected one in index order gives the message.
    for (R_xlen_t i = 0; i < count; i++)
        stop_if_rejected(multiple_step_rejection({ms[i], ns[i], r1[i], r2[i]}));
    Rcpp::NumericVector hom_expected(count), hom_reliability(count), het_expected(count), het_reliability(count);
    // One workspace serves all elements in turn.
    model_workspace workspace;
    for (R_xlen_t i = 0; i < count; i++) {
        // An interrupt leaves here as a C++ exception, so the workspace is destroyed on the way
        // out.
        Rcpp::checkUserInterrupt();
        std::optional<enumeration_sums> sums = reported_multiple_step_sums(workspace, {ms[i], ns[i], r1[i], r2[i]});
        // An empty result ends the whole call, so no partly filled table is returned.
        if (!sums)
            stop_for_lack_of_memory();
        hom_expected[i] = sums->hom_expected_replicates;
        hom_reliability[i] = sums->hom_reliability;
        het_expected[i] = sums->het_expected_replicates;
        het_reliability[i] = sums->het_reliability;
    }
    return Rcpp::List::create(Rcpp::Named("r1") = r1, Rcpp::Named("r2") = r2, Rcpp::Named("ms") = ms,
                              Rcpp::Named("ns") = ns, Rcpp::Named("hom_expected_replicates") = hom_expected,
                              Rcpp::Named("hom_reliability") = hom_reliability,
                              Rcpp::Named("het_expected_replicates") = het_expected,
                              Rcpp::Named("het_reliability") = het_reliability);
}
