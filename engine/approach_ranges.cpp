/*
 * Tests the four bounds one after another and returns at the first failure, so a request with
 * several bad values is answered for one alone.
 */
#include "engine/approach_ranges.h"

#include "engine/value_ranges.h"

std::optional<failure> approach_range_rejection(std::int32_t nmin, std::int32_t nmax, std::int32_t mmin,
                                                std::int32_t mmax)
{
    if (nmin < 1 || nmin > 100)
        return range_refusal("nmin should range from 5 to 100.", range_sentence("nmin"));
    if (nmax < 1 || nmax > 100 || nmax < nmin)
        return range_refusal("nmax should range from 5 to 100 and larger than nmin.",
                             range_sentence("nmax"));
    // mmax goes first, so that mmin is compared with a bound already known to lie within 1 to 30.
    if (mmax < 1 || mmax > 30)
        return range_refusal("mmax should range from 1 to 30.", range_sentence("mmax"));
    if (mmin < 1 || mmin > 30 || mmin > mmax)
        return range_refusal("mmin should range from 1 to 30 and larger than mmin.",
                             range_sentence("mmin"));
    return std::nullopt;
}
