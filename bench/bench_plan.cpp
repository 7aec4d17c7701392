// The planner. The whole plan of 30 loci, each with its own R1, R2,
// heterozygosity and pilot's posteriors (every locus's options, the search,
// the reported figures and, with the assurance, the chance-constrained
// search): under 1 s, judged as the ratio of that second to the run's time,
// first with the model's class counts still to be formed, then again.
//
// The frontier search against the search that sorts every partial plan
// (tests/reference/plan_search_reference.h), in the same run: on 100 loci
// that differ, the search alone and the figure's 25 searches, each in a
// child process so that its peak memory is its own; targets: the search
// under 0.5 s and 200 MB, the figure under 3 s. Every sample heterozygous at
// 15 loci (the sorting search's most) and at 100 (the frontier's alone).
// And the search against every choice of three loci (about 41 million):
// at least 1000 times faster.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <new>
#include <random>
#include <vector>

#include "bench_timing.h"
#include "model/model_workspace.h"
#include "engine/plans/cost_curve.h"
#include "engine/plans/plan_search.h"
#include "plan/study_loci.h"
#include "engine/plans/study_summary.h"
#include "tests/reference/plan_search_reference.h"

namespace {

std::vector<locus_values> study_loci(std::size_t count, std::uint64_t seed = 30)
{
    std::mt19937_64 generator(seed);
    std::uniform_real_distribution<double> r1(0.78, 0.97), r2(0.86, 0.99), h(0.3, 0.9);
    std::vector<locus_values> loci(count);
    for (std::size_t i = 0; i < count; i++) {
        locus_values &locus = loci[i];
        locus.name = "L" + std::to_string(i + 1);
        const double r1_share = r1(generator), r2_share = r2(generator);
        // About the lower limits at 95 % of such counts.
        locus.r1 = r1_share - 0.08;
        locus.r2 = r2_share - 0.06;
        locus.heterozygosity = h(generator);
        locus.failure = 0.3;
        locus.counted = true;
        locus.r1_count = {std::int64_t(44 * r1_share), 44};
        locus.r2_count = {std::int64_t(43 * r2_share), 43};
        locus.r1_posterior = jeffreys_posterior(locus.r1_count);
        locus.r2_posterior = jeffreys_posterior(locus.r2_count);
        locus.typed_per_sample = 4;
    }
    return loci;
}

// Every choice of three loci, the cheapest that reaches level.
double every_choice(const std::vector<std::vector<locus_option>> &options, double level)
{
    double best = 1e300;
    for (const locus_option &a : options[0])
        for (const locus_option &b : options[1])
            for (const locus_option &c : options[2]) {
                const double p = ((1 * a.p_correct) * b.p_correct) * c.p_correct;
                const double cost = ((0 + a.expected_pcrs) + b.expected_pcrs) + c.expected_pcrs;
                if (p >= level && cost < best)
                    best = cost;
            }
    return best;
}

// The seconds and the peak resident megabytes of work in a child process;
// the child writes its seconds and its result into a pipe.
struct measured {
    double seconds = 0;
    double megabytes = 0;
    double result = 0;
};

// The most address space a child may take: the sorting search passes it
// where every sample is heterozygous, and ends with a result of -1.
const rlim_t CHILD_ADDRESS_SPACE = rlim_t(3) << 30;

measured in_child(const std::function<double()> &work)
{
    int ends[2];
    if (pipe(ends) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        const struct rlimit limit = {CHILD_ADDRESS_SPACE, CHILD_ADDRESS_SPACE};
        setrlimit(RLIMIT_AS, &limit);
        const auto start = std::chrono::steady_clock::now();
        double result = -1;
        try {
            result = work();
        } catch (const std::bad_alloc &) {
        }
        const double values[2] = {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                                  result};
        const ssize_t written = write(ends[1], values, sizeof values);
        _exit(written == ssize_t(sizeof values) ? 0 : 1);
    }
    close(ends[1]);
    double values[2] = {0, 0};
    const ssize_t got = read(ends[0], values, sizeof values);
    close(ends[0]);
    int status = 0;
    struct rusage usage = {};
    wait4(child, &status, 0, &usage);
    measured m;
    if (got == ssize_t(sizeof values)) {
        m.seconds = values[0];
        m.result = values[1];
    }
    m.megabytes = double(usage.ru_maxrss) / 1024.0;
    return m;
}

// One line of the frontier search against the sorting one.
bool compare(const char *what, const measured &reference, const measured &fast, double most_seconds,
             double most_megabytes)
{
    const bool met = fast.seconds <= most_seconds && fast.megabytes <= most_megabytes;
    std::printf("%-44s sorting %8.3f s %7.1f MB  frontier %7.3f s %6.1f MB  ratio %6.1fx %5.1fx  (under %g s, %g MB: %s)\n",
                what, reference.seconds, reference.megabytes, fast.seconds, fast.megabytes,
                reference.seconds / fast.seconds, reference.megabytes / fast.megabytes, most_seconds, most_megabytes,
                met ? "met" : "MISSED");
    if (reference.result < 0)
        std::printf("  the sorting search ran out of its %d GB\n", int(CHILD_ADDRESS_SPACE >> 30));
    else if (reference.result != fast.result)
        std::printf("  the plans differ by %.3g PCRs per sample (%.17g against %.17g)\n", fast.result - reference.result,
                    reference.result, fast.result);
    return met;
}

// The figure's 25 searches, by a search.
double figure_searches(const std::vector<std::vector<locus_option>> &options,
                       study_plan (*search)(const std::vector<std::vector<locus_option>> &, double))
{
    double sum = 0;
    for (int i = 0; i < PLOT_LEVELS; i++) {
        const study_plan plan = search(options, cost_curve_level(i));
        sum += plan.reached ? plan.pcrs_per_sample : 0;
    }
    return sum;
}

std::vector<std::vector<locus_option>> options_of(model_workspace &workspace, const std::vector<locus_values> &loci)
{
    std::vector<std::vector<locus_option>> options;
    locus_options(workspace, loci, options);
    return options;
}

} // namespace

int main()
{
    const std::vector<locus_values> loci = study_loci(30);
    model_workspace workspace;
    using clock = std::chrono::steady_clock;
    plan_request assured;
    assured.assurance = 0.95;
    const auto start = clock::now();
    study_summary cold = summarize_study(workspace, loci, assured);
    const double cold_seconds = std::chrono::duration<double>(clock::now() - start).count();
    std::printf("30 loci: %s, %.5f PCRs per sample, P(reaches) %.5f\n", cold.plan.reached ? "planned" : "no plan",
                cold.plan.pcrs_per_sample, cold.certainty.probability);
    bool met = report_ratio("assured plan of 30 loci, first (1 s budget)", 1.0, cold_seconds, 1.0);
    const double warm_seconds =
        seconds_per_call([&] { keep(summarize_study(workspace, loci, assured).plan.pcrs_per_sample); }, 2.0);
    met = report_ratio("assured plan of 30 loci, again (1 s budget)", 1.0, warm_seconds, 1.0) && met;
    const double lower_seconds =
        seconds_per_call([&] { keep(summarize_study(workspace, loci, plan_request{}).plan.pcrs_per_sample); }, 1.0);
    met = report_ratio("plan of 30 loci at the lower limits (1 s budget)", 1.0, lower_seconds, 1.0) && met;

    // The frontier against the sorting search, each in a child of its own.
    const std::vector<std::vector<locus_option>> differ = options_of(workspace, study_loci(100, 7));
    auto search_of = [](const std::vector<std::vector<locus_option>> &options,
                        study_plan (*search)(const std::vector<std::vector<locus_option>> &, double)) {
        return [&options, search] { return search(options, 0.99).pcrs_per_sample; };
    };
    met = compare("search, 100 loci that differ", in_child(search_of(differ, reference_cheapest_plan)),
                  in_child(search_of(differ, cheapest_plan)), 0.5, 200) &&
          met;
    met = compare("figure's 25 searches, 100 loci that differ",
                  in_child([&] { return figure_searches(differ, reference_cheapest_plan); }),
                  in_child([&] { return figure_searches(differ, cheapest_plan); }), 3, 200) &&
          met;
    // Every sample heterozygous: loci alike (R1 0.9, R2 0.95) and loci that differ.
    std::vector<locus_values> alike(100), heterozygous = study_loci(100, 9);
    for (std::size_t i = 0; i < alike.size(); i++) {
        alike[i].r1 = 0.9;
        alike[i].r2 = 0.95;
        alike[i].heterozygosity = heterozygous[i].heterozygosity = 1;
    }
    const std::vector<std::vector<locus_option>> alike_options = options_of(workspace, alike);
    const std::vector<std::vector<locus_option>> fifteen(alike_options.begin(), alike_options.begin() + 15);
    met = compare("search, 15 loci alike, every one heterozygous", in_child(search_of(fifteen, reference_cheapest_plan)),
                  in_child(search_of(fifteen, cheapest_plan)), 0.5, 200) &&
          met;
    const std::vector<std::vector<locus_option>> differing_options = options_of(workspace, heterozygous);
    for (const std::vector<std::vector<locus_option>> *study : {&alike_options, &differing_options}) {
        const measured hundred = in_child(search_of(*study, cheapest_plan));
        const bool hundred_met = hundred.seconds <= 1 && hundred.megabytes <= 200 && hundred.result > 0;
        std::printf("%-44s frontier %7.3f s %6.1f MB  (under 1 s, 200 MB: %s)\n",
                    study == &alike_options ? "search, 100 loci alike, every one heterozygous"
                                            : "search, 100 loci differing, every one heterozygous",
                    hundred.seconds, hundred.megabytes, hundred_met ? "met" : "MISSED");
        met = hundred_met && met;
    }

    const std::vector<locus_values> three(loci.begin(), loci.begin() + 3);
    const std::vector<std::vector<locus_option>> options = options_of(workspace, three);
    const double brute_seconds = seconds_per_call([&] { keep(every_choice(options, 0.99)); }, 1.0);
    const double search_seconds = seconds_per_call([&] { keep(cheapest_plan(options, 0.99).pcrs_per_sample); }, 1.0);
    if (every_choice(options, 0.99) != cheapest_plan(options, 0.99).pcrs_per_sample) {
        std::printf("the search and every choice differ\n");
        return 1;
    }
    met = report_ratio("search of 3 loci against every choice", brute_seconds, search_seconds, 1000) && met;
    return met ? 0 : 1;
}
