// Allele texts of real exports: sizes written with more or fewer digits
// ("156", "156.0", "156.07"), and the codes that fragment-analysis software
// writes in place of an allele ("OL" for off-ladder, "OB" for off-bin, "OS"
// for off-scale).
//
// A text of digits with at most one decimal point is a size in base pairs; two
// sizes are one allele when they fall in one bin of width W (--bin W,
// default 1): the size is read as the nearest multiple of W, round(x / W) W, so
// that with W = 1 sizes are equal after rounding to the nearest whole base pair.
// A code is one of ALLELE_CODES, without regard to case; any other text (a
// label such as "A12" or "b") is an allele as it stands.
#ifndef ORTAVIN_ENGINE_TABLES_ALLELE_SIZES_H
#define ORTAVIN_ENGINE_TABLES_ALLELE_SIZES_H

#include <string>
#include <string_view>

const double DEFAULT_ALLELE_BIN = 1.0;

// True, with its bin's size as text ("156"; "156.5" at W = 0.5), when text is a size.
bool binned_size(std::string_view text, double bin, std::string &size);

extern const char *const ALLELE_CODES[3];

bool is_named_code(std::string_view text);

#endif
