// The accepted range of every value that the calculator and the scan take, in
// one table: the bounds that the command line, the R package and the page say
// when a value is out of its range ("nmin should lie between 1 and 100."), and
// that the page's forms tell beside each field. The checks themselves compare
// with the same bounds (engine/approach_ranges.h, engine/reliability_ranges.h,
// engine/request_checks.h, engine/scan_parameters.h).
#ifndef ORTAVIN_ENGINE_VALUE_RANGES_H
#define ORTAVIN_ENGINE_VALUE_RANGES_H

#include <string>

struct value_range {
    const char *key;     // the value, as a form's field is named: "confidence_half"
    const char *name;    // as the sentence names it: "confidence"
    const char *lowest;  // the bounds, as printed, both included
    const char *highest;
    const char *besides; // what else holds it ("not below nmin"); "" when nothing does
};

enum { VALUE_RANGE_COUNT = 19 };

extern const value_range VALUE_RANGES[VALUE_RANGE_COUNT];

// The range of key; nullptr when there is none.
const value_range *value_range_of(const std::string &key);

// "NAME should lie between LOWEST and HIGHEST[, and BESIDES]" for the value
// of key, which must be in the table; range_sentence ends it with a full stop.
std::string range_clause(const std::string &key);
std::string range_sentence(const std::string &key);

#endif
