// The one-sided lower confidence limit of R1 or R2 from the pilot's counts, by
// one of the five methods of the calculator's Function 5.
#ifndef ORTAVIN_ENGINE_TABLES_PILOT_LIMITS_H
#define ORTAVIN_ENGINE_TABLES_PILOT_LIMITS_H

#include <cstdint>

#include "engine/interval_methods.h"
#include "engine/tables/reliability_counts.h"

// The approximate methods (Wald, score, second-order) need 31 replicates or more.
const std::int64_t APPROXIMATE_LIMIT_MIN_REPLICATES = 31;
// The limit functions count in 32 bits: no limit is computed beyond this.
const std::int64_t LIMIT_MAX_REPLICATES = 2147483647;

// The estimate x / n and the lower limit L of the one-sided interval [L, 1].
// Without a value where there is none, with the reason:
//   no replicates: neither ("no replicates")
//   an approximate method with fewer than 31 replicates: no limit ("n < 31")
//   more than 2147483647 replicates: no limit ("n > 2147483647")
struct estimated_reliability {
    bool has_estimate = false;
    double estimate = 0;
    bool has_limit = false;
    double limit = 0; // may be not a number, as in Function 5
    const char *no_limit = nullptr;
};

// The limit at the confidence level by the same function as Function 5, so the
// same x, n and level give the same double; only the chosen method's limit is
// computed. For x = 0, outside Function 5's range, the Clopper-Pearson limit
// is 0, the bound itself.
estimated_reliability estimate_reliability(const success_count &count, interval_method method, double confidence);

#endif
