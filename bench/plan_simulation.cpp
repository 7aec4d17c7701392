// The simulation study of the planner: how the plan sure enough, a plan at
// one posterior quantile for every locus and the plan at the lower limits
// fare against the truth.
//
// For each design (30 samples x 4 replicates, 40 x 8; 15 loci) 100 pilots are
// drawn by the shared generator (simulation/study_simulation.h: genotypes from
// the allele frequencies of published populations, each locus's dropout,
// false-allele and failure rates drawn from the ranges of low-template
// studies). Each pilot's table goes through ortavin_pilot --csv three times:
// with its default estimator (R1 and R2 fitted jointly with the genotypes,
// their posteriors in the table's columns), with --estimator consensus (counts
// against the consensus of the replicates, Jeffreys posteriors of the counts),
// and with the true genotypes as its --reference (what an estimator that knew
// them would give), and its estimates into the planner, for a study of 150
// samples at level 0.99:
//   assured      the plan sure enough, assurance 0.95 (the default);
//   one quantile the cheapest plan made at one posterior quantile q for every
//                locus whose assurance reaches 0.95 (stage 1 alone);
//   lower limits --at-lower-limits.
// Each plan is then judged at the pilot's true rates (each locus's
// heterozygosity its pilot's): its P(all loci correct) against 0.99 and its
// expected PCRs per sample against those of the cheapest plan at the true
// rates, its mean assurance beside. Then where the margin comes from: how
// the posteriors of the loci sit around their true rates, and the assurance
// the search reaches against a bound on that of any plan. Prints the docs'
// three tables.
//   plan_simulation [PILOTS]   (default 100 per design)
#include <unistd.h>

#include <boost/math/special_functions/beta.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "model/model_workspace.h"
#include "engine/plans/assured_plan.h"
#include "plan/study_loci.h"
#include "engine/plans/study_summary.h"
#include "study_simulation.h"

namespace {

const int LOCI = 15;
const double LEVEL = 0.99;
const double ASSURANCE = 0.95;
const int WORKERS = 4;

enum method { ASSURED, ONE_QUANTILE, LOWER_LIMITS, METHODS };
const char *const METHOD_NAMES[METHODS] = {"assured (0.95)", "one quantile", "lower limits"};

struct judged {
    bool found = false;
    bool reaches = false; // at the true rates
    double pcrs = 0;      // per sample at the true rates
    double assurance = 0; // over the pilot's posteriors
};

// How the posteriors of one pilot's loci sit around the true rates, for R1
// and for R2: the loci whose true value lies below the posterior's
// 0.05-quantile, above its 0.95-quantile, the squared errors of the posterior
// means and the posterior variances, summed.
struct posterior_fit {
    int loci = 0;
    int below[2] = {0, 0}, above[2] = {0, 0};
    double squared_error[2] = {0, 0}, variance[2] = {0, 0};
};

struct pilot_outcome {
    bool read = false;
    double cheapest = 0; // PCRs per sample of the cheapest plan at the true rates
    judged by[METHODS];
    posterior_fit fit;
    double best_assurance = 0; // of the plan sure enough, or the best its search found
    double assurance_bound = 0;
};

// A bound on the assurance of any plan: the share of the draws in which the
// loci, each at the one of all its (ms, ns) most reliable in that draw,
// reach the level. A plan fixes one (ms, ns) per locus for every draw, so
// none is surer.
double assurance_bound(model_workspace &workspace, const std::vector<locus_values> &loci, const posterior_draws &draws)
{
    std::vector<std::vector<locus_option>> options;
    locus_options(workspace, loci_at_means(loci), options);
    std::vector<double> sums(std::size_t(draws.draws), 0.0), best, logs;
    for (std::size_t i = 0; i < loci.size(); i++) {
        best.assign(sums.size(), -HUGE_VAL);
        for (const locus_option &option : options[i]) {
            drawn_log_reliabilities(workspace, loci[i], draws, i, option.ms, option.ns, logs);
            for (std::size_t d = 0; d < sums.size(); d++)
                best[d] = std::max(best[d], logs[d]);
        }
        for (std::size_t d = 0; d < sums.size(); d++)
            sums[d] += best[d];
    }
    return certainty_of_sums(sums, LEVEL).probability;
}

// The fit of the loci's posteriors to the truth.
posterior_fit fit_of(const std::vector<locus_values> &loci, const std::vector<locus_values> &truth)
{
    posterior_fit fit;
    for (std::size_t i = 0; i < loci.size(); i++) {
        fit.loci++;
        const beta_posterior posteriors[2] = {loci[i].r1_posterior, loci[i].r2_posterior};
        const double true_values[2] = {truth[i].r1, truth[i].r2};
        for (int k = 0; k < 2; k++) {
            const double a = posteriors[k].a, b = posteriors[k].b, mean = a / (a + b);
            const double below = boost::math::ibeta(a, b, true_values[k]);
            fit.below[k] += below < 0.05 ? 1 : 0;
            fit.above[k] += below > 0.95 ? 1 : 0;
            fit.squared_error[k] += (mean - true_values[k]) * (mean - true_values[k]);
            fit.variance[k] += a * b / ((a + b) * (a + b) * (a + b + 1));
        }
    }
    return fit;
}

// The loci at their true rates.
std::vector<locus_values> true_loci(const std::vector<locus_values> &loci, const std::vector<std::string> &names,
                                    const std::vector<locus_error_rates> &rates)
{
    std::vector<locus_values> truth = loci;
    for (locus_values &locus : truth)
        for (std::size_t l = 0; l < names.size(); l++)
            if (names[l] == locus.name) {
                locus.r1 = 1 - rates[l].dropout;
                locus.r2 = std::max(0.5, 1 - rates[l].false_allele);
                locus.failure = rates[l].failure;
            }
    return truth;
}

// A plan's (ms, ns) judged at the truth.
judged judge(model_workspace &workspace, const std::vector<locus_values> &truth, const std::vector<locus_option> &plan)
{
    judged j;
    j.found = true;
    double product = 1, pcrs = 0;
    for (std::size_t i = 0; i < truth.size(); i++) {
        const std::optional<enumeration_sums> sums =
            searched_sums(workspace, plan[i].ms, plan[i].ns, truth[i].r1, truth[i].r2);
        const locus_option option = locus_option_of(truth[i], plan[i].ms, plan[i].ns, *sums);
        product = product * option.p_correct;
        pcrs = pcrs + option.expected_pcrs;
    }
    j.reaches = product >= LEVEL;
    j.pcrs = pcrs;
    return j;
}

// The cheapest plan at one quantile for every locus whose assurance is reached.
judged one_quantile(model_workspace &workspace, const std::vector<locus_values> &loci,
                    const std::vector<locus_values> &truth)
{
    const posterior_draws draws = draw_posteriors(loci, {}, CERTAINTY_DRAWS, CERTAINTY_SEED);
    std::vector<std::vector<locus_option>> at_means;
    locus_options(workspace, loci_at_means(loci), at_means);
    judged best;
    double best_pcrs = 0;
    for (double q : PLAN_QUANTILES) {
        std::vector<std::vector<locus_option>> options;
        locus_options(workspace, loci_at_quantile(loci, q), options);
        const study_plan plan = cheapest_plan(options, LEVEL);
        if (!plan.reached)
            continue;
        plan_certainty certainty;
        plan_certainty_over(workspace, loci, plan.loci, draws, LEVEL, certainty);
        if (certainty.probability < ASSURANCE)
            continue;
        double pcrs = 0; // at the posterior means, as the assured plan compares
        for (std::size_t i = 0; i < loci.size(); i++)
            for (const locus_option &o : at_means[i])
                if (o.ms == plan.loci[i].ms && o.ns == plan.loci[i].ns)
                    pcrs = pcrs + o.expected_pcrs;
        if (!best.found || pcrs < best_pcrs) {
            best = judge(workspace, truth, plan.loci);
            best.assurance = certainty.probability;
            best_pcrs = pcrs;
        }
    }
    return best;
}

// How the pilot's estimates are made.
enum estimates { FITTED, CONSENSUS, KNOWN_GENOTYPES, ESTIMATES };
const char *const ESTIMATES_NAMES[ESTIMATES] = {"", ", consensus", ", genotypes known"};

pilot_outcome run_pilot(const published_populations &data, int samples, int replicates, std::uint64_t seed,
                        estimates made, const std::string &directory, model_workspace &workspace)
{
    pilot_outcome outcome;
    std::mt19937_64 random(seed);
    const simulated_pilot pilot =
        simulate_pilot(data, samples, replicates, LOCI, error_rate_ranges{}, false_allele_kind::either, random);
    const std::string table = directory + "/pilot-" + std::to_string(seed) + ".csv";
    const std::string estimates = directory + "/estimates-" + std::to_string(seed) + ".csv";
    const std::string reference = directory + "/reference-" + std::to_string(seed) + ".csv";
    std::string error;
    if (!write_replicate_table(table, pilot.rows, error) ||
        (made == KNOWN_GENOTYPES && !write_reference_table(reference, data, pilot.individuals, error)))
        return outcome;
    const std::string how = made == KNOWN_GENOTYPES ? "--reference '" + reference + "' "
                            : made == CONSENSUS     ? "--estimator consensus "
                                                    : "";
    const std::string command = std::string("'") + ORTAVIN_PILOT_PATH + "' -o /dev/null --csv '" + estimates + "' " +
                                how + "'" + table + "' > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return outcome;
    std::vector<locus_values> loci;
    if (!read_pilot_estimates(estimates, loci, false, error))
        return outcome;
    std::remove(table.c_str());
    std::remove(estimates.c_str());
    std::remove(reference.c_str());
    std::vector<std::string> names;
    for (int l = 0; l < LOCI; l++)
        names.push_back(data.loci[std::size_t(l)].locus);
    const std::vector<locus_values> truth = true_loci(loci, names, pilot.rates);
    outcome.read = true;
    outcome.fit = fit_of(loci, truth);
    std::vector<std::vector<locus_option>> true_options;
    locus_options(workspace, truth, true_options);
    outcome.cheapest = cheapest_plan(true_options, LEVEL).pcrs_per_sample;

    plan_request request;
    request.level = LEVEL;
    request.assurance = ASSURANCE;
    const study_summary assured = summarize_study(workspace, loci, request);
    outcome.best_assurance = assured.certainty.probability;
    outcome.assurance_bound = assurance_bound(workspace, loci, draw_posteriors(loci, {}, CERTAINTY_DRAWS, CERTAINTY_SEED));
    if (assured.plan.reached) {
        outcome.by[ASSURED] = judge(workspace, truth, assured.plan.loci);
        outcome.by[ASSURED].assurance = assured.certainty.probability;
    }
    outcome.by[ONE_QUANTILE] = one_quantile(workspace, loci, truth);
    request.assurance = 0;
    const study_summary lower = summarize_study(workspace, loci, request);
    if (lower.plan.reached) {
        outcome.by[LOWER_LIMITS] = judge(workspace, truth, lower.plan.loci);
        outcome.by[LOWER_LIMITS].assurance = lower.certainty.probability;
    }
    return outcome;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    const int pilots = argc > 1 ? std::atoi(argv[1]) : 100;
    published_populations data;
    std::string error;
    if (!read_published_populations(published_allele_counts_path(), data, error)) {
        std::fprintf(stderr, "plan_simulation: %s\n", error.c_str());
        return 1;
    }
    char directory[] = "/tmp/plan_simulation-XXXXXX";
    if (mkdtemp(directory) == nullptr) {
        std::fprintf(stderr, "plan_simulation: no temporary directory\n");
        return 1;
    }
    std::printf("| pilot | plan | plan found | reaches 0.99 at the true rates | mean assurance over the posteriors | "
                "median PCRs per sample | median ratio to the cheapest at the true rates |\n"
                "|---|---|---|---|---|---|---|\n");
    const int designs[2][2] = {{30, 4}, {40, 8}};
    std::string reach = "| pilot | the search reaches 0.95 | its median best assurance | any plan could (the bound) | "
                        "median bound |\n|---|---|---|---|---|\n";
    std::string fits = "| pilot | loci | R1 below its 0.05-quantile | R1 above its 0.95-quantile | R1: RMS error / RMS "
                       "posterior sd | R2 below | R2 above | R2: RMS error / RMS posterior sd |\n"
                       "|---|---|---|---|---|---|---|---|\n";
    for (int made = 0; made < ESTIMATES; made++)
        for (const auto &design : designs) {
            std::vector<pilot_outcome> outcomes(static_cast<std::size_t>(pilots));
            std::mutex next_lock;
            int next = 0;
            auto worker = [&] {
                model_workspace workspace;
                for (;;) {
                    int k = 0;
                    {
                        std::lock_guard<std::mutex> hold(next_lock);
                        k = next++;
                    }
                    if (k >= pilots)
                        return;
                    outcomes[std::size_t(k)] = run_pilot(data, design[0], design[1],
                                                         std::uint64_t(design[0] * 1000 + design[1] * 100000 + k), estimates(made),
                                                         directory, workspace);
                }
            };
            std::vector<std::thread> workers;
            for (int w = 0; w < WORKERS; w++)
                workers.emplace_back(worker);
            for (std::thread &w : workers)
                w.join();
            const char *tag = ESTIMATES_NAMES[made];
            int read = 0;
            std::vector<double> cheapest;
            for (const pilot_outcome &o : outcomes)
                if (o.read) {
                    read++;
                    cheapest.push_back(o.cheapest);
                }
            for (int m = 0; m < METHODS; m++) {
                int found = 0, reached = 0;
                double assurance = 0;
                std::vector<double> pcrs, ratios;
                for (const pilot_outcome &o : outcomes) {
                    if (!o.read || !o.by[m].found)
                        continue;
                    found++;
                    reached += o.by[m].reaches ? 1 : 0;
                    assurance += o.by[m].assurance;
                    pcrs.push_back(o.by[m].pcrs);
                    ratios.push_back(o.by[m].pcrs / o.cheapest);
                }
                std::printf("| %d x %d%s | %s | %d of %d | %d of %d | %.3f | %.1f | %.2fx |\n", design[0], design[1],
                            tag, METHOD_NAMES[m], found, read, reached, found,
                            found > 0 ? assurance / found : 0.0, median(pcrs), median(ratios));
            }
            std::printf("| %d x %d%s | cheapest at the true rates | %d of %d | all | | %.1f | 1x |\n", design[0], design[1],
                        tag, read, read, median(cheapest));
            posterior_fit fit;
            for (const pilot_outcome &o : outcomes)
                if (o.read) {
                    fit.loci += o.fit.loci;
                    for (int k = 0; k < 2; k++) {
                        fit.below[k] += o.fit.below[k];
                        fit.above[k] += o.fit.above[k];
                        fit.squared_error[k] += o.fit.squared_error[k];
                        fit.variance[k] += o.fit.variance[k];
                    }
                }
            int bounded = 0, best_reached = 0;
            std::vector<double> bounds, bests;
            for (const pilot_outcome &o : outcomes)
                if (o.read) {
                    bounded += o.assurance_bound >= ASSURANCE ? 1 : 0;
                    best_reached += o.best_assurance >= ASSURANCE ? 1 : 0;
                    bounds.push_back(o.assurance_bound);
                    bests.push_back(o.best_assurance);
                }
            char bound_line[256];
            std::snprintf(bound_line, sizeof bound_line, "| %d x %d%s | %d of %d | %.3f | %d of %d | %.3f |\n", design[0],
                          design[1], tag, best_reached, read, median(bests), bounded, read, median(bounds));
            reach += bound_line;
            char line[256];
            std::snprintf(line, sizeof line, "| %d x %d%s | %d | %.3f | %.3f | %.2f | %.3f | %.3f | %.2f |\n", design[0],
                          design[1], tag, fit.loci, fit.below[0] / double(fit.loci), fit.above[0] / double(fit.loci),
                          std::sqrt(fit.squared_error[0] / fit.variance[0]), fit.below[1] / double(fit.loci),
                          fit.above[1] / double(fit.loci), std::sqrt(fit.squared_error[1] / fit.variance[1]));
            fits += line;
            std::fflush(stdout);
        }
    std::printf("\nThe posteriors of the pilots' loci against their true rates (0.05 each side and a ratio of 1 "
                "when they are calibrated):\n\n%s",
                fits.c_str());
    std::printf("\nThe assurance the search reaches (of the plan sure enough, or the best it found) and a bound on "
                "that of any plan (each locus at its most reliable (ms, ns) in each draw):\n\n%s",
                reach.c_str());
    rmdir(directory);
    return 0;
}
