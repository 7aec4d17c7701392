/*
 * Turns a pilot's estimates of correct typing into error rates, one entry for each locus in the
 * order of loci. The rows are gathered first and the rates formed only after the last one. The row
 * "all" can therefore stand anywhere in the table and still serve a locus read before it. Rows of
 * loci that are not asked for are read and checked but otherwise unused.
 */
#include "engine/matches/locus_error_rates.h"

#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/matches/named_columns.h"

namespace {

struct locus_estimates {
    double r1, r2;
};

// The estimate, else that of all loci, else 1 (no error).
double estimate_or_all(double locus, double all)
{
    // NaN marks a missing estimate, so it is tested with isnan, as a comparison with NaN would not
    // find it.
    return !std::isnan(locus) ? locus : !std::isnan(all) ? all : 1;
}

} // namespace

bool read_locus_error_rate_rows(const std::string &name, const table_row_source &rows,
                                const std::vector<std::string> &loci, std::vector<locus_typing_errors> &rates,
                                std::string &error)
{
    const std::vector<std::string> names = {"locus", "r1_estimate", "r2_estimate"};
    const double none = std::numeric_limits<double>::quiet_NaN();
    std::unordered_map<std::string, locus_estimates> estimates;
    // Stays NaN when the table has no row "all", and the last fallback of estimate_or_all then
    // applies.
    locus_estimates all = {none, none};
    const bool read = read_named_rows(
        name, rows, names, "ortavin_pilot --csv",
        [&](const table_row &row, const std::vector<std::size_t> &places, std::string &message) {
            locus_estimates locus = {0, 0};
            if (!probability_in_field(name, row, names[1], field_at(row, places[1]), locus.r1, message) ||
                !probability_in_field(name, row, names[2], field_at(row, places[2]), locus.r2, message))
                return false;
            const std::string locus_name = field_at(row, places[0]);
            if (locus_name == "all")
                all = locus;
            else
                estimates.emplace(locus_name, locus);
            return true;
        },
        error);
    if (!read)
        return false;
    rates.assign(loci.size(), {});
    for (std::size_t l = 0; l < loci.size(); l++) {
        auto found = estimates.find(loci[l]);
        // A locus without a row is an error even when "all" has estimates; the fallback is for a
        // row that is present with NA.
        if (found == estimates.end()) {
            error = name + ": no row of locus " + loci[l] + ", which the genotypes have.";
            return false;
        }
        // r1 and r2 fall back separately. An r1 of 0.9 gives a dropout of 0.1; an r1 of NA with
        // 0.95 for all loci gives 0.05, and with NA there too gives 0.
        rates[l] = {1 - estimate_or_all(found->second.r1, all.r1), 1 - estimate_or_all(found->second.r2, all.r2)};
    }
    return true;
}
