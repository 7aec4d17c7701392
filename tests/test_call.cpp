// The caller's parts: the posterior of a confirmed genotype against a sum over
// every genotype written out from the model's words; the replicates of a
// table put in their order; the next round; and the GenAlEx sheet read back
// by the tables' own reader.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "call/genotype_exports.h"
#include "call/locus_settings.h"
#include "engine/calls/next_round.h"
#include "engine/calls/study_calls.h"
#include "engine/calls/study_typing.h"
#include "engine/tables/replicate_tally.h"
#include "model/replicate_likelihood.h"
#include "tests/scratch_directory.h"

namespace {

// P(shown | genotype (i, j)) as model/replicate_likelihood.h words it: a
// heterozygote shows both with R1, either alone with (1 - R1) / 2; a
// homozygote its allele alone with R2, else beside a false allele f with
// (1 - R2) s_f / (1 - s_i); each allele beyond those a stray one (epsilon),
// and a replicate without an allele of the genotype epsilon per allele.
double replicate_chance(double r1, double r2, const std::vector<double> &share, int i, int j,
                        const std::vector<int> &shown)
{
    if (shown.empty())
        return 1;
    std::vector<int> own, extra;
    for (int allele : shown)
        (allele == i || allele == j ? own : extra).push_back(allele);
    const double epsilon = STRAY_ALLELE_PROBABILITY;
    if (own.empty())
        return std::pow(epsilon, double(shown.size()));
    if (i != j)
        return (own.size() == 2 ? r1 : (1 - r1) / 2) * std::pow(epsilon, double(extra.size()));
    if (extra.empty())
        return r2;
    double false_share = 0;
    for (int f : extra)
        false_share += share[std::size_t(f)] / (1 - share[std::size_t(i)]);
    return (1 - r2) * false_share * std::pow(epsilon, double(extra.size() - 1));
}

// A study of one locus with three alleles, 0, 1 and 2, from replicates given directly.
study_typing one_locus_study(const std::vector<std::vector<std::vector<int>>> &samples)
{
    study_typing study;
    study.loci = {"L1"};
    study.alleles = {{"100", "102", "104"}};
    for (std::size_t s = 0; s < samples.size(); s++) {
        study.samples.push_back("S" + std::to_string(s + 1));
        study.populations.push_back("");
        study.pairs.push_back({s, 0, samples[s]});
    }
    return study;
}

TEST(Call, PosteriorIsTheSumOverEveryGenotype)
{
    const study_typing study = one_locus_study({
        {{0, 1}, {0, 1}, {0}},        // a heterozygote, one dropout
        {{2}, {2}, {1, 2}, {2}},      // a homozygote with a false allele
        {{0}, {0}, {0}, {}},          // a homozygote or a heterozygote that dropped 1 or 2 every time
        {{1}, {0, 1}, {1}, {0, 1}},   // a heterozygote
        {{1, 2}, {2}, {}, {1, 2}},    // a heterozygote with a failed PCR
    });
    const double r1 = 0.7, r2 = 0.9;
    std::vector<locus_setting> settings = {{2, 4, std::nullopt, r1, r2}};
    const study_calls calls = call_study(study, settings);
    const locus_allele_model model = locus_model(study, calls.pairs, 0);
    int checked = 0;
    for (std::size_t p = 0; p < study.pairs.size(); p++) {
        const sample_locus_result &result = calls.pairs[p];
        if (result.call.status != call_status::confirmed) {
            EXPECT_FALSE(result.posterior) << p;
            continue;
        }
        double total = 0, called = 0;
        for (int i = 0; i < 3; i++)
            for (int j = i; j < 3; j++) {
                const double pi = model.frequencies[std::size_t(i)], pj = model.frequencies[std::size_t(j)];
                double term = i == j ? pi * pi : 2 * pi * pj;
                for (const std::vector<int> &shown : study.pairs[p].replicates)
                    term *= replicate_chance(r1, r2, model.false_allele_share, i, j, shown);
                total += term;
                if (i == result.call.first && j == result.call.second)
                    called = term;
            }
        ASSERT_TRUE(result.posterior) << p;
        EXPECT_NEAR(*result.posterior, called / total, 1e-12) << p;
        checked++;
    }
    EXPECT_GE(checked, 4);
    // The frequencies: each allele's copies among the confirmed genotypes, plus 1/2 each.
    double copies_of_2 = 0.5;
    for (const sample_locus_result &result : calls.pairs)
        if (result.call.status == call_status::confirmed)
            copies_of_2 += (result.call.first == 2) + (result.call.second == 2);
    double all_copies = 1.5 + 2.0 * (calls.loci[0].confirmed);
    EXPECT_NEAR(model.frequencies[2], copies_of_2 / all_copies, 1e-15);
}

study_reading with_population(const std::string &column)
{
    study_reading reading;
    reading.population_column = column;
    return reading;
}

// Replicates in the order of their numbers, however the table lists them
// and however it writes them; a table without numbers in its own order.
TEST(Call, ReplicatesInTheOrderOfTheirNumbers)
{
    scratch_directory folder;
    const std::string numbered = (folder.path / "numbered.csv").string();
    std::ofstream(numbered) << "sample,locus,replicate,allele1,allele2\n"
                               "S1,L1,3,104,\n"
                               "S1,L1,01,100,104\n"
                               "S1,L2,2,7,\n"
                               "S1,L1,2.0,,\n"
                               "S1,L2,1,5,7\n"
                               "S1,L1,10,100,\n";
    study_typing study;
    std::string error;
    ASSERT_TRUE(read_study_typing(numbered, {}, study, error)) << error;
    ASSERT_EQ(study.pairs.size(), 2u);
    EXPECT_EQ(study.alleles[0], (std::vector<std::string>{"100", "104"}));
    EXPECT_EQ(study.pairs[0].replicates, (std::vector<std::vector<int>>{{0, 1}, {}, {1}, {0}}));
    EXPECT_EQ(study.pairs[1].replicates, (std::vector<std::vector<int>>{{0, 1}, {1}}));

    const std::string unnumbered = (folder.path / "unnumbered.csv").string();
    std::ofstream(unnumbered) << "Sample Name\tMarker\tAllele 1\tAllele 2\tpop\n"
                                 "S1\tL1\tB\t\tnorth\n"
                                 "S2\tL1\tA\tB\tsouth\n"
                                 "S1\tL1\tA\tB\tnorth\n";
    ASSERT_TRUE(read_study_typing(unnumbered, with_population("Pop"), study, error)) << error;
    EXPECT_EQ(study.pairs[0].replicates, (std::vector<std::vector<int>>{{1}, {0, 1}}));
    EXPECT_EQ(study.populations, (std::vector<std::string>{"north", "south"}));

    std::ofstream(unnumbered, std::ios::app) << "S2\tL1\tA\tB\tnorth\n";
    EXPECT_FALSE(read_study_typing(unnumbered, with_population("pop"), study, error));
    EXPECT_EQ(error, unnumbered + ", line 5: sample S2 is given two populations, \"south\" and \"north\".");
    EXPECT_FALSE(read_study_typing(unnumbered, with_population("site"), study, error));
    EXPECT_EQ(error, unnumbered + ", line 1: no column \"site\" for --population.");
}

// R1 and R2 at the mean of the pilot's posterior, or of the Jeffreys posterior
// of its counts, or its estimates without either, and from the row "all" for a
// locus without its own.
TEST(Call, RatesFromThePilotsTable)
{
    scratch_directory folder;
    const std::string path = (folder.path / "pilot.csv").string();
    std::ofstream(path) << "locus,r1_successes,r1_replicates,r1_estimate,r2_successes,r2_replicates,r2_estimate,"
                           "r1_posterior_a,r1_posterior_b,r2_posterior_a,r2_posterior_b\n"
                           "all,30,40,0.75,49,50,0.98,NA,NA,NA,NA\n"
                           "A,24,24,1,9,10,0.9,NA,NA,NA,NA\n"
                           "B,NA,NA,0.8,0,0,NA,NA,NA,NA,NA\n"
                           "D,24,24,1,9,10,0.9,22.5,1.5,8,2\n";
    std::vector<locus_setting> settings(4);
    std::string error;
    ASSERT_TRUE(read_estimate_settings(path, {"A", "B", "C", "D"}, settings, error)) << error;
    EXPECT_DOUBLE_EQ(*settings[0].r1, 24.5 / 25);
    EXPECT_DOUBLE_EQ(*settings[0].r2, 9.5 / 11);
    EXPECT_DOUBLE_EQ(*settings[1].r1, 0.8);
    EXPECT_DOUBLE_EQ(*settings[1].r2, 49.5 / 51);
    EXPECT_DOUBLE_EQ(*settings[2].r1, 30.5 / 41);
    EXPECT_DOUBLE_EQ(*settings[2].r2, 49.5 / 51);
    EXPECT_DOUBLE_EQ(*settings[3].r1, 22.5 / 24);
    EXPECT_DOUBLE_EQ(*settings[3].r2, 0.8);
}

// The round: what each sample-locus needs, at least --batch within its ns,
// by sample and then locus as texts.
TEST(Call, NextRoundByBatchWithinNs)
{
    study_typing study = one_locus_study({{{0}}, {{0}, {0}, {0}, {0, 1}, {0, 1}}, {}, {{1, 2}, {1, 2}, {1, 2}}});
    study.samples = {"b", "a", "c", "d"};
    std::vector<locus_setting> settings = {{3, 6, std::nullopt, std::nullopt, std::nullopt}};
    const study_calls calls = call_study(study, settings);
    struct round_case {
        std::int32_t batch;
        std::vector<std::pair<std::string, std::int32_t>> round;
    };
    // "a": 5 amplified, L = 1, allele 1 in 2: needs 1 more, the last within
    // ns = 6; "b": 1 amplified, needs 3 (min(3, 0 + 3, 5)); "c": nothing typed,
    // needs 3; "d": confirmed.
    for (const round_case &c : std::vector<round_case>{{1, {{"a", 1}, {"b", 3}, {"c", 3}}},
                                                      {4, {{"a", 1}, {"b", 4}, {"c", 4}}},
                                                      {30, {{"a", 1}, {"b", 5}, {"c", 6}}}}) {
        std::vector<std::pair<std::string, std::int32_t>> round;
        for (const next_pcrs &next : next_round(study, calls, settings, c.batch))
            round.push_back({study.samples[study.pairs[next.pair].sample], next.replicates});
        EXPECT_EQ(round, c.round) << "batch " << c.batch;
    }
}

// The GenAlEx sheet, its count and title lines and then a wide table, read
// back by the tables' reader as the same genotypes (0 missing).
TEST(Call, GenalexSheetReadsBackAsTheSameGenotypes)
{
    study_typing study = one_locus_study({{{0, 1}, {0, 1}}, {{2}, {2}, {2}}, {{1}}});
    study.loci.push_back("L 2");
    study.alleles.push_back({"A", "B"});
    study.pairs.push_back({0, 1, {{0}, {0}, {0}}});
    study.pairs.push_back({2, 1, {{0, 1}, {0, 1}}});
    std::vector<locus_setting> settings(2, {2, 4, std::nullopt, std::nullopt, std::nullopt});
    const study_calls calls = call_study(study, settings);
    const export_text sheet = genalex_export(study, calls);
    EXPECT_EQ(sheet.header, (std::vector<std::string>{"2", "3", "1", "3", "", "", }));
    std::string first_line;
    for (const std::string &field : sheet.header)
        first_line += (first_line.empty() ? "" : ",") + field;
    scratch_directory folder;
    const std::string path = (folder.path / "sheet.csv").string();
    std::ofstream(path) << first_line << "\n" << sheet.rest;
    study_typing read;
    std::string error;
    ASSERT_TRUE(read_study_typing(path, {}, read, error)) << error;
    EXPECT_EQ(read.description.rfind("A GenAlEx sheet: its count and title lines passed over\n", 0), 0u);
    EXPECT_EQ(read.samples, study.samples);
    EXPECT_EQ(read.loci, study.loci);
    // L1 as itself, L 2 (letters) by the places of its alleles.
    EXPECT_EQ(read.alleles[0], (std::vector<std::string>{"100", "102", "104"}));
    EXPECT_EQ(read.alleles[1], (std::vector<std::string>{"1", "2"}));
    std::vector<std::vector<std::vector<std::vector<int>>>> shown(3, std::vector<std::vector<std::vector<int>>>(2));
    for (const typed_sample_locus &pair : read.pairs)
        shown[pair.sample][pair.locus] = pair.replicates;
    EXPECT_EQ(shown[0][0], (std::vector<std::vector<int>>{{0, 1}}));
    EXPECT_EQ(shown[1][0], (std::vector<std::vector<int>>{{2}}));
    EXPECT_EQ(shown[2][0], (std::vector<std::vector<int>>{{}}));
    EXPECT_EQ(shown[0][1], (std::vector<std::vector<int>>{{0}}));
    EXPECT_EQ(shown[1][1], (std::vector<std::vector<int>>{{}}));
    EXPECT_EQ(shown[2][1], (std::vector<std::vector<int>>{{0, 1}}));
}

// Genepop: a block per population in the order they first show, sizes as
// themselves, a locus of other labels by their places, a comma in a name
// written "_", 000000 where nothing is confirmed.
TEST(Call, GenepopBlocksPerPopulation)
{
    study_typing study = one_locus_study({{{0, 1}, {0, 1}}, {{2}, {2}, {2}}, {{1}}});
    study.samples[1] = "S,2";
    study.populations = {"north", "south", "north"};
    study.loci.push_back("L2");
    study.alleles.push_back({"A", "B"});
    study.pairs.push_back({1, 1, {{0, 1}, {0, 1}}});
    std::vector<locus_setting> settings(2, {2, 4, std::nullopt, std::nullopt, std::nullopt});
    const study_calls calls = call_study(study, settings);
    const export_text genepop = genepop_export(study, calls);
    EXPECT_EQ(genepop.header, (std::vector<std::string>{"Confirmed genotypes by ortavin_call"}));
    EXPECT_EQ(genepop.rest, "L1\nL2\n"
                            "Pop\nS1 , 100102 000000\nS3 , 000000 000000\n"
                            "Pop\nS_2 , 104104 001002\n");
    EXPECT_EQ(renumbered_loci(study, 999), (std::vector<std::string>{"L2"}));
}

} // namespace
