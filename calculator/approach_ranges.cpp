/*
 * Tests the two ranges in the order nmin, nmax, mmax, mmin and gives back the message of the first
 * test that fails, or nullptr when none does.
 */
#include "calculator/approach_ranges.h"

const char *approach_range_rejection(std::int32_t nmin, std::int32_t nmax, std::int32_t mmin,
                                     std::int32_t mmax)
{
    if (nmin < 1 || nmin > 100)
        return "nmin should range from 5 to 100.\n";
    if (nmax < 1 || nmax > 100 || nmax < nmin)
        return "nmax should range from 5 to 100 and larger than nmin.\n";
    if (mmax < 1 || mmax > 30)
        return "mmax should range from 1 to 30.\n";
    if (mmin < 1 || mmin > 30 || mmin > mmax)
        return "mmin should range from 1 to 30 and larger than mmin.\n";
    return nullptr;
}
