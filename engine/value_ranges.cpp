/*
 * Finds a key's row in a constant table by linear search and joins the row's strings into the
 * sentence that states its bounds. The bounds are text for printing: no value is compared with
 * them here.
 */
#include "engine/value_ranges.h"

// VALUE_RANGE_COUNT must equal the number of rows: one row too many does not compile, one too few
// leaves a null key for the lookup to compare with.
const value_range VALUE_RANGES[VALUE_RANGE_COUNT] = {
    {"nmin", "nmin", "1", "100", ""},
    {"nmax", "nmax", "1", "100", "not below nmin"},
    {"mmin", "mmin", "1", "30", "not above mmax"},
    {"mmax", "mmax", "1", "30", ""},
    {"r1", "R1", "0", "1", ""},
    {"r2", "R2", "0.5", "1", ""},
    {"confidence", "confidence", "0", "1", ""},
    {"confidence_half", "confidence", "0.5", "1", ""},
    {"x", "x", "1", "n", ""},
    {"n", "n", "31", "2147483647", ""},
    {"counts", "x and n", "-2147483648", "2147483647", ""},
    {"ms", "ms", "1", "20", ""},
    {"ns", "ns", "1", "20", "not below ms"},
    {"r1_max", "R1_max", "0", "1", "not below R1_min"},
    {"r1_min", "R1_min", "0", "1", ""},
    {"r2_max", "R2_max", "0.5", "1", "not below R2_min"},
    {"r2_min", "R2_min", "0.5", "1", ""},
    {"step", "step", "0.0001", "0.1", ""},
    {"plot_width", "the width", "5", "60 cm", ""},
};

const value_range *value_range_of(const std::string &key)
{
    for (const value_range &range : VALUE_RANGES)
        if (key == range.key)
            return &range;
    return nullptr;
}

std::string range_clause(const std::string &key)
{
    const value_range &range = *value_range_of(key);
    std::string sentence = std::string(range.name) + " should lie between " + range.lowest + " and " + range.highest;
    // For nmax this gives "nmax should lie between 1 and 100, and not below nmin"; nmin, with an
    // empty besides, ends after its bounds.
    if (range.besides[0] != '\0')
        sentence += std::string(", and ") + range.besides;
    return sentence;
}

std::string range_sentence(const std::string &key)
{
    return range_clause(key) + ".";
}
