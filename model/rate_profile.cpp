// The profile limit and the posterior of a rate (model/rate_profile.h). Each
// point of the profile is fitted by EM from the best fit: a start at a far
// point (a rate near 0, say) can lead EM to another, lower, local maximum.
#include "model/rate_profile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include <boost/math/tools/roots.hpp>

#include "numerics/portable_exp_log.h"

namespace {

// Where the profile's search stops short of 0 and 1.
const double EDGE = 1e-6;

double rate_of(const fit_parameters &parameters, held_rate rate)
{
    const typing_rates &r = parameters.loci.front().rates;
    return rate == held_rate::r1 ? r.r1 : r.r2;
}

// The profile's points, each fitted from the parameters of the point fitted
// nearest to it so far (the best fit at first): near its start EM settles in a
// few steps, and stays on the maximum it follows from the best fit.
struct profile {
    const std::vector<locus_replicates> &loci;
    fit_settings settings;
    std::vector<std::pair<double, fit_parameters>> fitted;

    double at(double value)
    {
        settings.held_value = value;
        std::size_t nearest = 0;
        for (std::size_t k = 1; k < fitted.size(); ++k)
            if (std::fabs(fitted[k].first - value) < std::fabs(fitted[nearest].first - value))
                nearest = k;
        fit_result fit = fit_rates(loci, fitted[nearest].second, settings);
        fitted.emplace_back(value, std::move(fit.parameters));
        return fit.objective;
    }
};

} // namespace

rate_uncertainty profile_rate(const std::vector<locus_replicates> &loci, const fit_result &best,
                              fit_settings settings, held_rate rate, double z)
{
    settings.held = rate;
    settings.tolerance = 1e-7;
    rate_uncertainty u;
    u.estimate = rate_of(best.parameters, rate);
    profile p{loci, settings, {{u.estimate, best.parameters}}};
    const double top = best.objective;

    double replicates = 0;
    for (const locus_expectations &e : best.expected)
        replicates += rate == held_rate::r1 ? e.both_shown + e.one_shown : e.allele_alone + e.false_allele;
    // The signed root less its mean, (2 r - 1) / (6 sqrt(n r (1 - r))) for n
    // binomial replicates (r (1 - r) at least 1 / n), reaches z.
    const auto root_mean = [&](double r) {
        return replicates > 1 ? (2.0 * r - 1.0) / (6.0 * std::sqrt(replicates * std::max(r * (1.0 - r), 1.0 / replicates)))
                              : 0.0;
    };
    const auto excess = [&](double r) {
        const double shifted = z + root_mean(r);
        return 2.0 * (top - p.at(r)) - shifted * shifted;
    };
    // The root is bracketed by steps that double from |z| binomial standard
    // errors of the replicates expected behind the rate (at least one in
    // their number from the estimate, and 1e-4): the binomial's is the least the
    // unknown genotypes leave, so most points lie near the root, where EM
    // settles soon.
    u.lower_limit = 0.0;
    const double at_estimate = z + root_mean(u.estimate);
    double high = u.estimate, high_excess = -at_estimate * at_estimate;
    const double deviation = replicates > 1 ? std::sqrt(std::max(u.estimate * (1 - u.estimate), 1 / replicates) / replicates) : 0.1;
    double step = std::max(1e-4, std::fabs(z) * deviation);
    while (u.estimate > EDGE) {
        const double low = std::max(EDGE, high - step);
        const double low_excess = excess(low);
        if (low_excess > 0.0) {
            std::uintmax_t iterations = 40;
            const auto bracket = boost::math::tools::toms748_solve(
                excess, low, high, low_excess, high_excess, boost::math::tools::eps_tolerance<double>(24), iterations);
            u.lower_limit = 0.5 * (bracket.first + bracket.second);
            break;
        }
        if (low == EDGE)
            break;
        high = low;
        high_excess = low_excess;
        step *= 2.0;
    }
    const double spread = u.estimate > u.lower_limit ? 6.0 * (u.estimate - u.lower_limit) / z : 1.0;
    const double from = std::max(EDGE, u.estimate - spread);
    const double to = std::min(1.0 - EDGE, u.estimate + spread);
    const double width = (to - from) / PROFILE_GRID_POINTS;
    double mass = 0.0, first = 0.0, second = 0.0;
    for (int k = 0; k < PROFILE_GRID_POINTS; ++k) {
        const double r = from + (k + 0.5) * width;
        const double w = portable_exp(p.at(r) - top) / std::sqrt(r * (1.0 - r));
        mass += w;
        first += w * r;
        second += w * r * r;
    }
    const double mean = first / mass;
    const double variance = std::max(second / mass - mean * mean, 1e-300);
    const double size = std::max(mean * (1.0 - mean) / variance - 1.0, 1e-6);
    u.posterior_mean = mean;
    u.posterior_a = mean * size;
    u.posterior_b = (1.0 - mean) * size;
    return u;
}
