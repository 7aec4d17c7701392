// The planner on a study of 30 loci, each with its own R1, R2, heterozygosity
// and pilot's counts: the whole plan (every locus's options, the exact
// search, the reported figures, the Monte Carlo of how sure it is and the
// more replicates it needs), first with the model's class counts still to be
// formed, as a run starts, then again. Target: under 1 s, judged as the ratio
// of that second to the run's time. And the exact search against its
// reference form, every choice tried, on three loci (about 41 million
// choices): target at least 1000 times faster.
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "bench_timing.h"
#include "model/model_workspace.h"
#include "plan/plan_search.h"
#include "plan/study_summary.h"

namespace {

std::vector<locus_values> study_loci(std::size_t count)
{
    std::mt19937_64 generator(30);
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

} // namespace

int main()
{
    const std::vector<locus_values> loci = study_loci(30);
    model_workspace workspace;
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    study_summary cold = summarize_study(workspace, loci, plan_request{});
    const double cold_seconds = std::chrono::duration<double>(clock::now() - start).count();
    if (!cold.plan.reached) {
        std::printf("no plan reached\n");
        return 1;
    }
    std::printf("30 loci: %.5f PCRs per sample, P(all correct) %.5f, P(reaches) %.5f, %lld more replicates\n",
                cold.plan.pcrs_per_sample, cold.plan.p_all_correct, cold.certainty.probability,
                static_cast<long long>(cold.more_replicates));
    bool met = report_ratio("plan of 30 loci, first (1 s budget)", 1.0, cold_seconds, 1.0);
    const double warm_seconds = seconds_per_call([&] { keep(summarize_study(workspace, loci, plan_request{}).plan.pcrs_per_sample); }, 2.0);
    met = report_ratio("plan of 30 loci, again (1 s budget)", 1.0, warm_seconds, 1.0) && met;

    std::vector<locus_values> uncounted = loci;
    for (locus_values &locus : uncounted)
        locus.counted = false;
    const double plan_seconds =
        seconds_per_call([&] { keep(summarize_study(workspace, uncounted, plan_request{}).plan.pcrs_per_sample); }, 1.0);
    met = report_ratio("plan of 30 loci without how sure (1 s budget)", 1.0, plan_seconds, 1.0) && met;

    const std::vector<locus_values> three(loci.begin(), loci.begin() + 3);
    std::vector<std::vector<locus_option>> options;
    locus_options(workspace, three, options);
    const double brute_seconds = seconds_per_call([&] { keep(every_choice(options, 0.99)); }, 1.0);
    const double search_seconds = seconds_per_call([&] { keep(cheapest_plan(options, 0.99).pcrs_per_sample); }, 1.0);
    if (every_choice(options, 0.99) != cheapest_plan(options, 0.99).pcrs_per_sample) {
        std::printf("the search and every choice differ\n");
        return 1;
    }
    met = report_ratio("search of 3 loci against every choice", brute_seconds, search_seconds, 1000) && met;
    return met ? 0 : 1;
}
