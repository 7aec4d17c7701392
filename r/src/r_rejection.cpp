#include "r_rejection.h"

#include <string>

#include <Rcpp.h>

void stop_if_rejected(const char *rejection)
{
    if (rejection == nullptr)
        return;
    std::string message(rejection);
    while (!message.empty() && message.back() == '\n')
        message.pop_back();
    Rcpp::stop(message);
}

void stop_for_lack_of_memory()
{
    Rcpp::stop("Cannot allocate memory");
}
