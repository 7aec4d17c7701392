// The five methods of a one-sided lower confidence limit [L, 1] for a success
// probability, in one table: the name each face gives a method, whether it is
// one of the approximate ones, and the computation of its limit alone. Every
// program, the R package and the page name the methods from here.
//
//   id                the command line, the CSV tables and the page: "second_order"
//   r_name            the R package's: "wilson" for the score method, else the id
//   report_name       the calculator's Function 5 line: "By Second-Order method"
//   title             the pilot's report and figure: "second-order"
//   label             a choice in a form: "Second-order"
//   approximate       the closed formulas (Wald, score, second-order), which
//                     the pilot gives only from 31 replicates on
#ifndef ORTAVIN_ENGINE_INTERVAL_METHODS_H
#define ORTAVIN_ENGINE_INTERVAL_METHODS_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "stats/lower_confidence_limits.h"

enum class interval_method { jeffreys, wald, score, second_order, clopper_pearson };

struct interval_method_entry {
    interval_method method;
    const char *id;
    const char *r_name;
    const char *report_name;
    const char *title;
    const char *label;
    bool approximate;
    // This method's limit alone, at confidence, for 0 <= x <= n: the same
    // double as its member of one_sided_lower_limits.
    double (*lower_limit)(std::int32_t x, std::int32_t n, double confidence);
};

enum { INTERVAL_METHOD_COUNT = 5 };

// The methods in the order Function 5 reports them.
extern const interval_method_entry INTERVAL_METHODS[INTERVAL_METHOD_COUNT];

// The entry of a method.
const interval_method_entry &interval_method_of(interval_method method);

// The entry whose id is name; nullptr when none is.
const interval_method_entry *interval_method_named(std::string_view name);

// The method's member of the five limits.
double limit_by_method(const lower_limits &limits, interval_method method);

#endif
