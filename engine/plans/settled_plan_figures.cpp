// The exact P(correct) of each locus and their product, for the five
// decimals of engine/plans/settled_plan_figures.h, formed only where a
// rounding boundary lies within the error bound of a figure computed in
// doubles. Loci that share (ms, ns), R1 and R2 (every locus of a uniform
// study) share their exact reliabilities.
#include "engine/plans/settled_plan_figures.h"

#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "model/reported_expected_replicates.h"
#include "numerics/exact_dyadic.h"
#include "numerics/five_decimals.h"

namespace {

struct exact_reliabilities {
    dyadic heterozygote, homozygote;
};

// The figure computed where it shows exact's five decimals, else the double
// nearest exact or the next towards it.
double settled(double computed, const dyadic &exact)
{
    return showing_five_decimals(computed, nearest_double(exact), hundred_thousandths(exact));
}

// Whether every locus's P(correct) and the product show their exact values'
// five decimals already: each reliability within its sum's bound (at most 1,
// so the bound of a sum of 1 bounds it), P(correct) within H and 1 - H of
// those plus four roundings of numbers up to 1, and the product of n loci
// within the sum of the loci's relative bounds and n + 1 roundings; nullopt
// when the memory for the class counts lacks.
std::optional<bool> settled_as_computed(model_workspace &workspace, const std::vector<locus_values> &loci,
                                        const study_plan &plan)
{
    const double u = 0x1p-53;
    bool settled = true;
    double relative = 0;
    for (std::size_t i = 0; i < plan.loci.size(); i++) {
        const locus_option &option = plan.loci[i];
        const run_limits run = {option.ms, option.ns};
        std::optional<double> het = reported_sum_bound(workspace, HETEROZYGOTE_HALF, run, 1);
        std::optional<double> hom = reported_sum_bound(workspace, HOMOZYGOTE_HALF, run, 1);
        if (!het || !hom)
            return std::nullopt;
        const double h = loci[i].heterozygosity;
        const double bound = (h * *het + (1 - h) * *hom + 4 * u) * (1 + 0x1p-40);
        settled = settled && option.p_correct > bound && five_decimals_settled(option.p_correct, bound);
        relative += bound / option.p_correct;
    }
    const double loci_count = double(plan.loci.size());
    const double product_bound = plan.p_all_correct * (relative + (loci_count + 1) * u) * (1 + 0x1p-40);
    // To first order; the factor covers the rest while the sum is small.
    return settled && relative < 0x1p-30 && five_decimals_settled(plan.p_all_correct, product_bound);
}

} // namespace

bool settle_plan_figures(model_workspace &workspace, const std::vector<locus_values> &loci, study_plan &plan)
{
    const std::optional<bool> already = settled_as_computed(workspace, loci, plan);
    if (!already)
        return false;
    if (*already)
        return true;
    std::map<std::tuple<std::int32_t, std::int32_t, double, double>, exact_reliabilities> known;
    dyadic product = {1, 0};
    for (std::size_t i = 0; i < plan.loci.size(); i++) {
        locus_option &option = plan.loci[i];
        const locus_values &locus = loci[i];
        const auto key = std::make_tuple(option.ms, option.ns, locus.r1, locus.r2);
        auto found = known.find(key);
        if (found == known.end()) {
            const run_limits run = {option.ms, option.ns};
            std::optional<dyadic> het = exact_multiple_step_sum(workspace, RELIABILITY, HETEROZYGOTE_HALF, run, locus.r1);
            std::optional<dyadic> hom = exact_multiple_step_sum(workspace, RELIABILITY, HOMOZYGOTE_HALF, run, locus.r2);
            if (!het || !hom)
                return false;
            found = known.emplace(key, exact_reliabilities{std::move(*het), std::move(*hom)}).first;
        }
        const dyadic h = exact_value(locus.heterozygosity);
        const dyadic p_correct = dyadic_sum(dyadic_product(h, found->second.heterozygote),
                                            dyadic_product(complement_of(h), found->second.homozygote));
        option.p_correct = settled(option.p_correct, p_correct);
        product = dyadic_product(product, p_correct);
    }
    plan.p_all_correct = settled(plan.p_all_correct, product);
    return true;
}
