// The simulation study of the pilot's estimates of R1 and R2: pilots drawn
// from real allele frequencies of several populations at once
// (simulation/study_simulation.h), typed with per-locus dropout 0.10-0.40,
// false alleles 0.01-0.10 (one repeat short or another allele, half each) and
// PCR failure 0.20-0.40, estimated through the pilot's own tally by the joint
// fit and by the consensus counts (Clopper-Pearson limits). Over every locus
// of every pilot: the mean of estimate - truth, and the share of loci whose 95 %
// lower limit lies above the truth (5 % for honest limits).
//   pilot_rate_study [PILOTS [FIRST_SEED [SAMPLES REPLICATES]]]
// (100 pilots from seed 1 of each design by default; one design when given.)
// Prints the table in the README's form.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/tables/joint_estimates.h"
#include "engine/tables/pilot_limits.h"
#include "engine/tables/reliability_counts.h"
#include "simulated_tally.h"

namespace {

const int STUDY_LOCI = 15;
const double LEVEL = 0.95;

struct design {
    int samples;
    int replicates;
};

// The sums over loci of one estimator at one design.
struct tally_of_errors {
    double r1_bias = 0, r2_bias = 0;
    int r1_above = 0, r2_above = 0;
    int loci = 0;

    void add(double r1, double r1_limit, double r2, double r2_limit, const locus_error_rates &truth)
    {
        const double true_r1 = 1 - truth.dropout, true_r2 = 1 - truth.false_allele;
        r1_bias += r1 - true_r1;
        r2_bias += r2 - true_r2;
        r1_above += r1_limit > true_r1;
        r2_above += r2_limit > true_r2;
        loci++;
    }
};

std::size_t locus_of(const published_populations &data, const std::string &name)
{
    for (std::size_t l = 0; l < data.loci.size(); ++l)
        if (data.loci[l].locus == name)
            return l;
    return 0;
}

void print_row(const char *pilot, const char *against, const tally_of_errors &t)
{
    std::printf("| %s | %s | %.1f %% | %.1f %% | %+.3f | %+.3f |\n", pilot, against, 100.0 * t.r1_above / t.loci,
                100.0 * t.r2_above / t.loci, t.r1_bias / t.loci, t.r2_bias / t.loci);
}

} // namespace

int main(int argc, char **argv)
{
    const int pilots = argc > 1 ? std::atoi(argv[1]) : 100;
    const unsigned long long first_seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    published_populations data;
    std::string error;
    if (!read_published_populations(published_allele_counts_path(), data, error)) {
        std::fprintf(stderr, "pilot_rate_study: %s\n", error.c_str());
        return 1;
    }
    std::printf("| pilot | estimate | R1 limit above the true R1 | R2 limit above the true R2 | mean R1 bias | "
                "mean R2 bias |\n|---|---|---|---|---|---|\n");
    std::vector<design> designs{{30, 3}, {30, 4}, {40, 8}};
    if (argc > 4)
        designs = {{std::atoi(argv[3]), std::atoi(argv[4])}};
    for (const design d : designs) {
        tally_of_errors joint, consensus;
        for (int p = 0; p < pilots; ++p) {
            std::mt19937_64 random(first_seed + std::uint64_t(p));
            const simulated_pilot pilot = simulate_pilot(data, d.samples, d.replicates, STUDY_LOCI,
                                                         error_rate_ranges{}, false_allele_kind::either, random);
            const replicate_tally tally = simulated_tally(pilot.rows);
            const joint_estimates fit = estimate_jointly(pilot_loci_of(tally, false), LEVEL);
            for (const joint_group &locus : fit.loci)
                joint.add(locus.r1.value.estimate, locus.r1.value.lower_limit, locus.r2.value.estimate,
                          locus.r2.value.lower_limit, pilot.rates[locus_of(data, locus.name)]);
            const pilot_counts counts = count_successes(tally, false);
            for (const group_counts &locus : counts.loci) {
                const estimated_reliability r1 = estimate_reliability(locus.r1, interval_method::clopper_pearson, LEVEL);
                const estimated_reliability r2 = estimate_reliability(locus.r2, interval_method::clopper_pearson, LEVEL);
                consensus.add(r1.estimate, r1.limit, r2.estimate, r2.limit, pilot.rates[locus_of(data, locus.name)]);
            }
        }
        const std::string name = std::to_string(d.samples) + " x " + std::to_string(d.replicates);
        print_row(name.c_str(), "joint (`likelihood`)", joint);
        print_row(name.c_str(), "consensus counts", consensus);
        std::fflush(stdout);
    }
    return 0;
}
