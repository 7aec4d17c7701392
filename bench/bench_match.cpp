// The matcher on simulated studies: 150 individuals of one real population
// (bench/simulation/), the last 60 of them 30 pairs of full siblings, each
// sampled 1 to 4 times, each sample's genotype at each locus called with the
// residual error of the plan at 0.99 for that locus's rates (the approach of
// fewest replicates at which P(E1) and P(E2) reach 0.99: a heterozygote is
// called with one allele lost with probability 1 - P(E1), a homozygote with a
// false allele beside its own with 1 - P(E2); a sample-locus is untyped when
// every one of its n replicates failed). The matcher is given those residual
// rates as the loci's dropout and false-allele rates.
//
// For each number of loci, over two studies per population of the data set:
// the share of samples assigned to their individual (their group is exactly
// the samples of their individual), the pairs of unrelated individuals
// merged, the sibling pairs merged against the number PIsib predicts (30
// times the cumulative PIsib of the loci, summed over the studies), by the
// likelihood ratios (at the matcher's thresholds, or those given) and by
// counts (at most 0 or 1 mismatching locus), and the time the pairs take;
// then every pair of a study of about 2000 samples, timed (target: under 5 s).
// The targets are judged at 15 loci, where the studies' cumulative PIsib is
// about 3e-5; the rows of fewer loci show where they are lost.
//   bench_match [STUDIES [LR SIBLING_LR]]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/matches/locus_power.h"
#include "engine/matches/sample_matching.h"
#include "model/correct_call_probabilities.h"
#include "model/minimal_approach.h"
#include "model/model_workspace.h"
#include "study_simulation.h"

namespace {

const int INDIVIDUALS = 150;
const int SIBLING_PAIRS = 30;
const int MOST_SAMPLES = 4;
const double PLAN_LEVEL = 0.99;
const int JUDGED_LOCI = 15;
const double LARGE_STUDY_SECONDS = 5;

// One study's samples, with the true individual of each.
struct simulated_samples {
    typed_samples samples;
    std::vector<int> individual_of;
    std::vector<locus_typing_errors> called_rates; // the residual rates, per locus
};

// The population alone, so that a study is of one population as a field study is.
published_populations one_population(const published_populations &data, std::size_t population)
{
    published_populations one;
    one.populations = {data.populations[population]};
    one.loci = data.loci;
    one.frequencies = {data.frequencies[population]};
    return one;
}

// The index of allele size among the locus's alleles, added when new.
int allele_index(std::vector<std::string> &alleles, int size)
{
    const std::string name = std::to_string(size);
    auto found = std::find(alleles.begin(), alleles.end(), name);
    if (found != alleles.end())
        return int(found - alleles.begin());
    alleles.push_back(name);
    return int(alleles.size()) - 1;
}

simulated_samples simulate_study(const published_populations &data, int loci, std::mt19937_64 &random,
                                 model_workspace &workspace, int individual_count = INDIVIDUALS)
{
    const std::vector<simulated_individual> individuals =
        draw_individuals(data, individual_count, loci, SIBLING_PAIRS, random);
    const std::vector<locus_error_rates> replicate_rates = draw_error_rates(loci, error_rate_ranges{}, random);
    simulated_samples study;
    std::vector<locus_error_rates> calls; // the residual rates of each call, failure that of all n replicates
    for (int l = 0; l < loci; l++) {
        const locus_error_rates &r = replicate_rates[std::size_t(l)];
        const approach plan = find_minimal_approach(workspace, 1 - r.dropout, 1 - r.false_allele, PLAN_LEVEL);
        const double e1 = prob_e1_multinomial(workspace, plan.m, plan.n, 1 - r.dropout);
        const double e2 = prob_e2(workspace, plan.m, plan.n, 1 - r.false_allele);
        study.called_rates.push_back({1 - e1, 1 - e2});
        study.samples.loci.push_back(data.loci[std::size_t(l)].locus);
        calls.push_back({1 - e1, 1 - e2, std::pow(r.failure, plan.n)});
    }
    study.samples.alleles.assign(std::size_t(loci), {});
    std::uniform_int_distribution<int> sample_count(1, MOST_SAMPLES);
    for (std::size_t i = 0; i < individuals.size(); i++) {
        const int count = sample_count(random);
        for (int s = 0; s < count; s++) {
            study.samples.samples.push_back(individuals[i].name + "_" + std::to_string(s + 1));
            study.individual_of.push_back(int(i));
            std::vector<locus_genotype> genotypes(static_cast<std::size_t>(loci));
            for (std::size_t l = 0; l < std::size_t(loci); l++) {
                const typed_replicate called = type_replicate(individuals[i].loci[l], calls[l], data.loci[l],
                                                              false_allele_kind::either, random);
                if (called.first == 0)
                    continue;
                std::vector<std::string> &alleles = study.samples.alleles[l];
                const int a = allele_index(alleles, called.first);
                const int b = called.second == 0 ? a : allele_index(alleles, called.second);
                genotypes[l] = {std::min(a, b), std::max(a, b)};
            }
            study.samples.genotypes.push_back(genotypes);
        }
    }
    return study;
}

// How a grouping stands against the truth.
struct grouping_score {
    long samples = 0, assigned = 0;
    long unrelated_merges = 0, sibling_merges = 0;

    void add(const grouping_score &other)
    {
        samples += other.samples;
        assigned += other.assigned;
        unrelated_merges += other.unrelated_merges;
        sibling_merges += other.sibling_merges;
    }
};

grouping_score score_grouping(const simulated_samples &study, const sample_groups &groups)
{
    grouping_score score;
    const std::size_t n = study.individual_of.size();
    std::map<std::size_t, std::set<int>> individuals_in; // group -> true individuals
    std::map<std::size_t, std::set<std::size_t>> members;
    std::map<int, std::set<std::size_t>> samples_of;
    for (std::size_t s = 0; s < n; s++) {
        individuals_in[groups.individual[s]].insert(study.individual_of[s]);
        members[groups.individual[s]].insert(s);
        samples_of[study.individual_of[s]].insert(s);
    }
    for (std::size_t s = 0; s < n; s++)
        score.assigned += members[groups.individual[s]] == samples_of[study.individual_of[s]];
    score.samples = long(n);
    const int first_sibling = INDIVIDUALS - 2 * SIBLING_PAIRS;
    for (const auto &group : individuals_in) {
        const std::vector<int> in(group.second.begin(), group.second.end());
        for (std::size_t a = 0; a < in.size(); a++)
            for (std::size_t b = a + 1; b < in.size(); b++) {
                const bool siblings = in[a] >= first_sibling && in[a] / 2 == in[b] / 2 && in[b] == in[a] + 1 &&
                                      (in[a] - first_sibling) % 2 == 0;
                (siblings ? score.sibling_merges : score.unrelated_merges)++;
            }
    }
    return score;
}

void print_row(int loci, const std::string &grouping, const grouping_score &score, double predicted)
{
    std::printf("| %d | %s | %ld | %.2f %% | %ld | %ld | %.3f |\n", loci, grouping.c_str(), score.samples,
                100.0 * double(score.assigned) / double(score.samples), score.unrelated_merges, score.sibling_merges,
                predicted);
}

} // namespace

int main(int argc, char **argv)
{
    published_populations data;
    std::string error;
    if (!read_published_populations(published_allele_counts_path(), data, error)) {
        std::fprintf(stderr, "bench_match: %s\n", error.c_str());
        return 1;
    }
    const int studies = argc > 1 ? std::atoi(argv[1]) : 2 * int(data.populations.size());
    model_workspace workspace;
    std::printf("| loci | grouping | samples | assigned to their individual | unrelated pairs merged | sibling pairs "
                "merged | sibling merges PIsib predicts |\n|---|---|---|---|---|---|---|\n");
    bool met = false;
    double slowest = 0;
    const match_request defaults;
    const double lr = argc > 2 ? std::atof(argv[2]) : defaults.lr;
    const double sibling_lr = argc > 3 ? std::atof(argv[3]) : defaults.sibling_lr;
    for (int loci : {10, 12, 15, 18}) {
        grouping_score by_lr, by_none, by_one;
        double predicted = 0;
        for (int study = 0; study < studies; study++) {
            std::mt19937_64 random(std::uint64_t(1000 * loci + study));
            const published_populations one = one_population(data, std::size_t(study) % data.populations.size());
            const simulated_samples simulated = simulate_study(one, loci, random, workspace);
            const std::vector<locus_power> power = loci_by_power(simulated.samples);
            predicted += SIBLING_PAIRS * power.back().cumulative_pi_sib;
            const match_model model = prepare_match_model(simulated.samples, simulated.called_rates, {});
            const auto start = std::chrono::steady_clock::now();
            const match_summary exact = match_samples(simulated.samples, model, {lr, sibling_lr, 0}, [](const sample_pair &) {});
            slowest = std::max(slowest,
                               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            const match_summary one_off = match_samples(simulated.samples, model, {lr, sibling_lr, 1}, [](const sample_pair &) {});
            by_lr.add(score_grouping(simulated, exact.by_lr));
            by_none.add(score_grouping(simulated, exact.by_mismatches));
            by_one.add(score_grouping(simulated, one_off.by_mismatches));
        }
        char thresholds[96];
        std::snprintf(thresholds, sizeof thresholds, "likelihood ratios >= %g and %g", lr, sibling_lr);
        print_row(loci, thresholds, by_lr, predicted);
        print_row(loci, "counts, 0 mismatches", by_none, predicted);
        print_row(loci, "counts, at most 1 mismatch", by_one, predicted);
        if (loci == JUDGED_LOCI)
            met = by_lr.assigned >= 0.99 * double(by_lr.samples) && by_lr.unrelated_merges == 0 &&
                  double(by_lr.sibling_merges) <= predicted;
    }
    std::printf("\nThe pairs of one study (about 375 samples) took at most %.3f s\n", slowest);
    // A large study: 800 individuals, about 2000 samples and 2 million pairs, at 15 loci.
    std::mt19937_64 random(7);
    const simulated_samples large = simulate_study(one_population(data, 0), JUDGED_LOCI, random, workspace, 800);
    const auto start = std::chrono::steady_clock::now();
    const match_model large_model = prepare_match_model(large.samples, large.called_rates, {});
    const match_summary large_summary = match_samples(large.samples, large_model, {}, [](const sample_pair &) {});
    const double large_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool fast = large_seconds < LARGE_STUDY_SECONDS;
    std::printf("A study of %zu samples at %d loci, every pair compared and grouped: %.2f s (target %.0f s: %s), "
                "%zu individuals\n", large.samples.samples.size(), JUDGED_LOCI, large_seconds, LARGE_STUDY_SECONDS,
                fast ? "met" : "MISSED", individual_count(large_summary.by_lr));
    met = met && fast;
    std::printf("Targets at %d loci (by the likelihood ratios: 99 %% of the samples assigned, no unrelated merge, "
                "sibling merges at most PIsib's prediction): %s\n", JUDGED_LOCI, met ? "met" : "MISSED");
    return met ? 0 : 1;
}
