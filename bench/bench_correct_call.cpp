// P(E1) by the three-outcome model at n = 100: tabulated coefficients and one
// pow per exponent, against the term-by-term reference form.
#include <initializer_list>

#include "bench/bench_timing.h"
#include "model/correct_call_probabilities.h"
#include "model/model_workspace.h"
#include "tests/reference/correct_call_reference.h"

int main()
{
    bool met = true;
    model_workspace workspace;
    for (int m : {1, 15, 30}) {
        for (double r : {0.5, 0.9}) {
            double direct = seconds_per_call([&] { keep(reference_prob_e1_multinomial(m, 100, r)); });
            double fast = seconds_per_call([&] { keep(prob_e1_multinomial(workspace, m, 100, r)); });
            char what[64];
            std::snprintf(what, sizeof what, "prob_e1_multinomial(%d, 100, %g)", m, r);
            met = report_ratio(what, direct, fast, 10) && met;
        }
    }
    return met ? 0 : 1;
}
