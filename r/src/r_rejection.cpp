/*
 * Rcpp::stop throws a C++ exception, so callers' local objects are destroyed before R sees the
 * error.
 */
#include "r_rejection.h"

#include <Rcpp.h>

void stop_if_rejected(const std::optional<failure> &rejection)
{
    if (rejection)
        Rcpp::stop(bounds_message(*rejection));
}

void stop_for_lack_of_memory()
{
    Rcpp::stop("Cannot allocate memory");
}
