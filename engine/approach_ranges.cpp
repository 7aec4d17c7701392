#include "engine/approach_ranges.h"

std::optional<failure> approach_range_rejection(std::int32_t nmin, std::int32_t nmax, std::int32_t mmin,
                                                std::int32_t mmax)
{
    if (nmin < 1 || nmin > 100)
        return refusal("nmin should range from 5 to 100.");
    if (nmax < 1 || nmax > 100 || nmax < nmin)
        return refusal("nmax should range from 5 to 100 and larger than nmin.");
    if (mmax < 1 || mmax > 30)
        return refusal("mmax should range from 1 to 30.");
    if (mmin < 1 || mmin > 30 || mmin > mmax)
        return refusal("mmin should range from 1 to 30 and larger than mmin.");
    return std::nullopt;
}
