// Additions to a double accumulator, made one by one, taken as one step.
//
// A double S of the binade [2^e, 2^(e+1)) is a point of the grid of multiples of
// u = 2^(e-52): S = m u with 2^52 <= m < 2^53. Adding t >= 0 and rounding to
// nearest gives (m + k) u, k the integer nearest t / u, as long as m + k stays
// below 2^53 and t / u does not lie exactly halfway between two integers (a tie
// goes to the even m + k, which depends on m). So while the sum stays in its
// binade and no term is halfway, additions made one by one move it by whole
// steps, k for each term, whatever came before: the steps of a run of terms can
// be found in any order and added up exactly as whole numbers, and the run ends
// at (m + their total) u, the very double of adding the terms one by one.
//
// A term halfway, t / u = j + 1/2, moves m to the even one of m + j and
// m + j + 1: by j when m + j is even, by j + 1 when it is odd, and m is even
// afterwards whatever it was before. So the steps that a run of terms adds,
// halfway ones among them, depend on the order of its terms but, given the
// order, only on the parity of the m it starts from: a run is told by its
// steps from an even and from an odd m (grid_run). Two runs, one after the
// other, make a run whose steps follow from theirs exactly, so the steps of a
// long run can be formed from those of its parts, and parts that recur formed
// once.
#ifndef ORTAVIN_MODEL_ACCUMULATOR_GRID_H
#define ORTAVIN_MODEL_ACCUMULATOR_GRID_H

#include <cmath>
#include <cstdint>

struct accumulator_grid {
    double steps;        // m, the accumulator counted in grid steps
    double unit;         // u
    double inverse_unit; // 1 / u
};

// The grid of sum; false when sum is below 2^-900 (zero, negative, tiny), not
// finite, or not a number, where no grid is used.
bool grid_of(double sum, accumulator_grid &grid);

// count times k, the steps of adding term (a double >= 0, possibly -0) count
// times. Raises farthest to |t / u - k| when that is larger: it reaches 0.5 only
// when t / u lies halfway between two whole numbers (or beyond 2^52, where the
// result is no less than 2^52, so that grid_total refuses the sum anyway).
inline double grid_steps(double term, double count, const accumulator_grid &grid, double &farthest)
{
    const double two_52 = 4503599627370496.0;
    double x = term * grid.inverse_unit; // exact: a scaling by a power of two
    double k = (x + two_52) - two_52;    // x rounded to the nearest whole number, for 0 <= x <= 2^52
    double off = std::fabs(x - k);       // exact for x < 2^52
    farthest = off > farthest ? off : farthest;
    return count * k;
}

// The accumulator after steps more steps, into sum; false, leaving sum as it was,
// when they would leave the binade (the additions must then be made one by one).
// steps must be a sum of grid_steps results of one grid; it is exact whenever it
// stays below 2^53.
bool grid_total(const accumulator_grid &grid, double steps, double &sum);

// The steps a run of additions adds to an accumulator whose m is even, and
// whose m is odd.
struct grid_run {
    std::int64_t from_even, from_odd;
};

// Every run of whole steps is below this; beyond it no sum stays in its binade.
const std::int64_t GRID_RUN_LIMIT = std::int64_t(1) << 53;

// The run of adding term (a double >= 0, possibly -0) once, into run; false
// when t / u is 2^52 or more.
inline bool grid_run_of(double term, const accumulator_grid &grid, grid_run &run)
{
    const double two_52 = 4503599627370496.0;
    double x = term * grid.inverse_unit; // exact: a scaling by a power of two
    if (!(x < two_52))
        return false;
    double k = (x + two_52) - two_52; // x rounded to the nearest whole number
    if (std::fabs(x - k) == 0.5) {
        std::int64_t j = std::int64_t(x - 0.5); // exact, as x - k is
        run = {j + (j & 1), j + 1 - (j & 1)};
    } else {
        run = {std::int64_t(k), std::int64_t(k)};
    }
    return true;
}

// Appends then to first; false when either total reaches GRID_RUN_LIMIT.
// Both runs must be below it.
inline bool grid_run_append(grid_run &first, const grid_run &then)
{
    first.from_even += (first.from_even & 1) == 0 ? then.from_even : then.from_odd;
    first.from_odd += (first.from_odd & 1) == 0 ? then.from_odd : then.from_even;
    return first.from_even < GRID_RUN_LIMIT && first.from_odd < GRID_RUN_LIMIT;
}

// The accumulator after run into sum; false, leaving sum as it was, when it
// would leave the binade.
bool grid_run_total(const accumulator_grid &grid, const grid_run &run, double &sum);

#endif
