// Studies typed round by round as ortavin_call says, against the truth and the
// plan:
//   bench_call_study [STUDIES [SAMPLES [LOCI [SEED [FALSE_ALLELES [RATES]]]]]]
// (default 10 150 10 20270104 either true; FALSE_ALLELES stutter, other or
// either; RATES true, or pilot).
// Each study: SAMPLES individuals drawn from the published populations
// (bench/simulation), at the first LOCI loci, each locus with its own R1 and
// R2 (dropout 0.10 to 0.40, false alleles 0.01 to 0.10, each one repeat short
// of the true allele, another allele of the locus, or either with probability
// 1/2) and 30 % failed PCRs. ortavin_plan plans the study at the true R1 and R2
// (its lower limits, --at-lower-limits), the heterozygosity of the drawn
// genotypes and the true failed share; or, with RATES pilot, from the table of
// ortavin_pilot on a pilot of 40 other individuals typed 6 times each at the
// same rates, as the planner plans by default. The first round types each
// sample-locus the replicates the rule needs of one with none,
// min(ms, ns - ms + 1); every further round exactly the PCRs that
// ortavin_call --next lists, until it lists none. Then, per locus and pooled
// over the studies: the share of sample-loci confirmed correctly against the
// plan's P(correct), the share of confirmed genotypes that are correct, the
// mean posterior of the confirmed genotypes (from the same table's R1 and R2),
// and the PCRs per sample against the plan's expectation.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "study_simulation.h"

namespace {

std::vector<std::string> split(const std::string &line, char at)
{
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, at))
        fields.push_back(field);
    if (!line.empty() && line.back() == at)
        fields.push_back("");
    return fields;
}

// A CSV file without quotes as records by column name.
std::vector<std::map<std::string, std::string>> read_records(const std::string &path)
{
    std::ifstream file(path);
    std::string line;
    std::vector<std::map<std::string, std::string>> records;
    if (!std::getline(file, line))
        return records;
    const std::vector<std::string> header = split(line, ',');
    while (std::getline(file, line)) {
        const std::vector<std::string> fields = split(line, ',');
        std::map<std::string, std::string> record;
        for (std::size_t f = 0; f < header.size() && f < fields.size(); f++)
            record[header[f]] = fields[f];
        records.push_back(record);
    }
    return records;
}

// Runs command in folder, its report to /dev/null; false, saying so unless
// quiet (its messages then go to /dev/null too), when it fails.
bool run(const std::string &folder, const std::string &command, bool quiet = false)
{
    const std::string line = "cd '" + folder + "' && " + command + " > /dev/null" + (quiet ? " 2>&1" : "");
    if (std::system(line.c_str()) == 0)
        return true;
    if (!quiet)
        std::fprintf(stderr, "bench_call_study: failed: %s\n", command.c_str());
    return false;
}

// What one locus's sample-loci came to, summed over the studies.
struct locus_tally {
    double promised = 0;    // the plan's P(correct), summed over the studies
    long sample_loci = 0, confirmed = 0, correct = 0, failed = 0;
    double posterior_sum = 0;
    int ms = 0, ns = 0;
};

} // namespace

int main(int argc, char **argv)
{
    const int studies = argc > 1 ? std::atoi(argv[1]) : 10;
    const int samples = argc > 2 ? std::atoi(argv[2]) : 150;
    const int loci = argc > 3 ? std::atoi(argv[3]) : 10;
    std::mt19937_64 random(argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 20270104ULL);
    const std::string kind_name = argc > 5 ? argv[5] : "either";
    const false_allele_kind kind = kind_name == "stutter" ? false_allele_kind::one_repeat_short
                                   : kind_name == "other" ? false_allele_kind::random_allele
                                                          : false_allele_kind::either;
    const bool from_pilot = argc > 6 && std::string(argv[6]) == "pilot";
    published_populations data;
    std::string error;
    if (!read_published_populations(published_allele_counts_path(), data, error)) {
        std::fprintf(stderr, "bench_call_study: %s\n", error.c_str());
        return 1;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench_call_study." + std::to_string(random()));
    std::filesystem::create_directories(folder);
    error_rate_ranges ranges;
    ranges.failure_low = ranges.failure_high = 0.30;
    std::vector<locus_tally> tallies(static_cast<std::size_t>(loci));
    double pcrs = 0, expected_pcrs = 0;
    long rounds = 0;
    long short_plans = 0; // locus plans with ns < 2 ms - 1, where the rule's homozygote is not the enumeration's
    long unplanned = 0; // pilots from which no plan reaches the level, each replaced by another study
    for (int study = 0; study < studies; study++) {
        const std::vector<simulated_individual> individuals = draw_individuals(data, samples, loci, 0, random);
        const std::vector<locus_error_rates> rates = draw_error_rates(loci, ranges, random);
        // The true rates as the pilot's table gives them, for the plan and the
        // posteriors, unless a pilot estimates them.
        if (!from_pilot) {
            std::ofstream table(folder / "rates.csv");
            table << "locus,r1_successes,r1_replicates,r1_estimate,r1_lower_limit,r2_successes,r2_replicates,"
                     "r2_estimate,r2_lower_limit,failed,heterozygous,homozygous\n";
            table << "all,700000,1000000,NA,NA,700000,1000000,NA,NA,857143,NA,NA\n";
            for (int l = 0; l < loci; l++) {
                long heterozygous = 0;
                for (const simulated_individual &one : individuals)
                    heterozygous += one.loci[std::size_t(l)].first != one.loci[std::size_t(l)].second;
                const double r1 = 1 - rates[std::size_t(l)].dropout, r2 = 1 - rates[std::size_t(l)].false_allele;
                char row[512];
                std::snprintf(row, sizeof row, "%s,%ld,1000000,%.17g,%.17g,%ld,1000000,%.17g,%.17g,857143,%ld,%ld\n",
                              data.loci[std::size_t(l)].locus.c_str(), std::lround(r1 * 1e6), r1, r1,
                              std::lround(r2 * 1e6), r2, r2, heterozygous, long(samples) - heterozygous);
                table << row;
            }
        }
        if (from_pilot) {
            simulated_pilot pilot;
            pilot.individuals = draw_individuals(data, 40, loci, 0, random);
            for (simulated_individual &one : pilot.individuals) {
                one.name = "P" + one.name;
                type_sample(one.name, one.loci, data, rates, 6, kind, random, pilot.rows);
            }
            if (!write_replicate_table((folder / "pilot.csv").string(), pilot.rows, error) ||
                !run(folder.string(), ORTAVIN_PILOT_PATH " --csv rates.csv pilot.csv")) {
                std::fprintf(stderr, "bench_call_study: no pilot: %s\n", error.c_str());
                return 1;
            }
        }
        std::filesystem::remove(folder / "plan.csv");
        // At the true rates the plan is at them exactly (its lower limits);
        // from a pilot it is the planner's own, the plan sure enough.
        const bool planned =
            run(folder.string(),
                std::string(ORTAVIN_PLAN_PATH) + " --estimates rates.csv --csv plan.csv" + (from_pilot ? "" : " --at-lower-limits"),
                from_pilot);
        std::map<std::string, std::map<std::string, std::string>> plan;
        for (const auto &record : read_records((folder / "plan.csv").string()))
            plan[record.at("locus")] = record;
        if (!planned || plan["all"]["ms"] != "NA" || plan.size() != std::size_t(loci) + 1 ||
            plan.begin()->second["ms"] == "NA") {
            if (!from_pilot || ++unplanned > 10L * studies) {
                std::fprintf(stderr, "bench_call_study: no plan reaches the level\n");
                return 1;
            }
            study--; // a pilot from which no plan reaches the level: another study in its place
            continue;
        }
        expected_pcrs += std::stod(plan["all"]["expected_pcrs"]);

        std::map<std::pair<std::string, std::string>, int> typed; // replicates listed so far
        std::map<std::string, std::size_t> individual_of, locus_of;
        for (std::size_t i = 0; i < individuals.size(); i++)
            individual_of[individuals[i].name] = i;
        for (int l = 0; l < loci; l++)
            locus_of[data.loci[std::size_t(l)].locus] = std::size_t(l);
        std::vector<replicate_row> rows;
        auto type = [&](const std::string &sample, const std::string &locus, int count) {
            const std::size_t l = locus_of.at(locus);
            for (int r = 0; r < count; r++)
                rows.push_back({sample, locus, ++typed[{sample, locus}],
                                type_replicate(individuals[individual_of.at(sample)].loci[l], rates[l], data.loci[l],
                                               kind, random)});
        };
        for (const simulated_individual &one : individuals)
            for (int l = 0; l < loci; l++) {
                const std::map<std::string, std::string> &locus = plan[data.loci[std::size_t(l)].locus];
                const int ms = std::stoi(locus.at("ms")), ns = std::stoi(locus.at("ns"));
                type(one.name, data.loci[std::size_t(l)].locus, std::min(ms, ns - ms + 1));
            }
        for (;;) {
            rounds++;
            if (!write_replicate_table((folder / "study.csv").string(), rows, error)) {
                std::fprintf(stderr, "bench_call_study: %s\n", error.c_str());
                return 1;
            }
            if (!run(folder.string(), ORTAVIN_CALL_PATH " --plan plan.csv --estimates rates.csv --next next.csv "
                                                        "--csv calls.csv study.csv"))
                return 1;
            const auto next = read_records((folder / "next.csv").string());
            if (next.empty())
                break;
            for (const auto &record : next)
                type(record.at("sample"), record.at("locus"), std::stoi(record.at("replicates")));
        }
        pcrs += double(rows.size()) / samples;
        for (const auto &call : read_records((folder / "calls.csv").string())) {
            const std::size_t l = locus_of.at(call.at("locus"));
            locus_tally &tally = tallies[l];
            tally.sample_loci++;
            if (call.at("status") == "failed")
                tally.failed++;
            if (call.at("status") != "confirmed")
                continue;
            tally.confirmed++;
            const true_genotype truth = individuals[individual_of.at(call.at("sample"))].loci[l];
            tally.correct += std::stoi(call.at("allele1")) == truth.first && std::stoi(call.at("allele2")) == truth.second;
            tally.posterior_sum += std::stod(call.at("posterior"));
        }
        for (int l = 0; l < loci; l++) {
            const std::map<std::string, std::string> &locus = plan[data.loci[std::size_t(l)].locus];
            tallies[std::size_t(l)].promised += std::stod(locus.at("p_correct"));
            tallies[std::size_t(l)].ms = std::stoi(locus.at("ms"));
            tallies[std::size_t(l)].ns = std::stoi(locus.at("ns"));
            short_plans += tallies[std::size_t(l)].ns < 2 * tallies[std::size_t(l)].ms - 1;
        }
    }
    std::filesystem::remove_all(folder);

    std::printf("%d studies of %d samples at %d loci, false alleles %s, R1 and R2 %s, %.1f rounds each on average\n\n",
                studies, samples, loci, kind_name.c_str(), from_pilot ? "from a pilot" : "true",
                double(rounds) / studies);
    std::printf("| locus | ms, ns (last study) | promised P(correct) | confirmed correctly | (standard error) | "
                "correct of confirmed | mean posterior | failed |\n|---|---|---|---|---|---|---|---|\n");
    locus_tally all;
    for (int l = 0; l < loci; l++) {
        const locus_tally &t = tallies[std::size_t(l)];
        const double promised = t.promised / studies, share = double(t.correct) / double(t.sample_loci);
        std::printf("| %s | %d, %d | %.4f | %.4f | %.4f | %.4f | %.4f | %ld |\n",
                    data.loci[std::size_t(l)].locus.c_str(), t.ms, t.ns, promised, share,
                    std::sqrt(promised * (1 - promised) / double(t.sample_loci)),
                    double(t.correct) / double(t.confirmed), t.posterior_sum / double(t.confirmed), t.failed);
        all.promised += promised;
        all.sample_loci += t.sample_loci;
        all.confirmed += t.confirmed;
        all.correct += t.correct;
        all.failed += t.failed;
        all.posterior_sum += t.posterior_sum;
    }
    const double promised = all.promised / loci;
    std::printf("| all loci | | %.4f | %.4f | %.4f | %.4f | %.4f | %ld |\n\n", promised,
                double(all.correct) / double(all.sample_loci),
                std::sqrt(promised * (1 - promised) / double(all.sample_loci)),
                double(all.correct) / double(all.confirmed), all.posterior_sum / double(all.confirmed), all.failed);
    std::printf("PCRs per sample: %.2f typed, %.2f expected by the plan (%+.1f %%)\n", pcrs / studies,
                expected_pcrs / studies, 100 * (pcrs / expected_pcrs - 1));
    std::printf("Locus plans with ns < 2 ms - 1: %ld of %d\n", short_plans, studies * loci);
    if (from_pilot)
        std::printf("Pilots from which no plan reaches the level, each replaced by another study: %ld\n", unplanned);
    std::printf("Mean posterior of the confirmed genotypes %.4f, share correct %.4f (difference %+.4f)\n",
                all.posterior_sum / double(all.confirmed), double(all.correct) / double(all.confirmed),
                all.posterior_sum / double(all.confirmed) - double(all.correct) / double(all.confirmed));
    return 0;
}
