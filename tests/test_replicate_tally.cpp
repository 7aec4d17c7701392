// The tally fed record by record, as a reader other than the CSV file's (a data
// frame, a browser's file) feeds it: what it keeps per sample-locus, and what
// it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/tables/reliability_counts.h"
#include "engine/tables/replicate_tally.h"
#include "engine/tables/sample_genotypes.h"

namespace {

// The fields are bare pointers, so the strings behind them must outlive the call of feed and must
// not move in the meantime.
struct fed_record {
    const char *sample, *locus, *replicate, *allele1, *allele2;
};

// Feeds the records in order; the problem of the first refused, "" when none is.
std::string feed(replicate_tally &tally, const std::vector<fed_record> &records)
{
    std::int64_t line = 1;
    for (const fed_record &r : records) {
        record_problem problem;
        if (!tally_replicate(tally, {r.sample, r.locus, r.replicate, r.allele1, r.allele2}, ++line, problem))
            return problem.what;
    }
    // The end of the tally can still refuse: a problem may come to light only once all records are
    // in, so a test that skipped this call could miss a label given twice.
    record_problem problem;
    return tally_end(tally, problem) ? "" : problem.what;
}

TEST(ReplicateTally, KeepsPatternsPerSampleLocus)
{
    replicate_tally tally;
    tally_begin(tally, DEFAULT_MISSING_CODES);
    ASSERT_EQ(feed(tally, {{"S1", "A", "1", "10", "12"},
                           {"S2", "A", "1", "14", ""},
                           {"S1", "A", "2", "12", "10"}, // the same pattern, alleles the other way round
                           {"S1", "A", "3", "NA", "na"},
                           {"S1", "A", "4", "-9", "12"},
                           {"S2", "A", "", "14", "14"}, // no label: the next replicate
                           {"S2", "A", "", "14", "16"}}),
              "");
    ASSERT_EQ(tally.pairs.size(), 2u);
    const pair_tally &s1 = tally.pairs[0];
    // The four replicates listed are the failed one, with both alleles missing, and the three
    // counted in the patterns. The replicate with -9 beside 12 has not failed; it counts as 12
    // alone.
    EXPECT_EQ(s1.listed, 4u);
    EXPECT_EQ(s1.failed, 1u);
    EXPECT_EQ(s1.first_line, 2);
    std::vector<std::pair<std::string, std::uint32_t>> patterns;
    // The patterns of a sample-locus form a chain of indices into the store shared by the whole
    // tally, ended by NO_NAME.
    for (std::uint32_t p = s1.patterns; p != NO_NAME; p = tally.patterns[p].next) {
        const allele_pattern &pattern = tally.patterns[p];
        std::string alleles = tally.alleles.names[pattern.first];
        if (pattern.second != NO_NAME)
            alleles += "/" + tally.alleles.names[pattern.second];
        patterns.emplace_back(alleles, pattern.replicates);
    }
    EXPECT_EQ(patterns, (std::vector<std::pair<std::string, std::uint32_t>>{{"10/12", 2}, {"12", 1}}));
    EXPECT_EQ(tally.missing[0].count, 1); // the empty field of S2's first replicate
    std::int64_t na = 0, minus9 = 0;
    // The count of 2 under NA takes in the lower-case "na", so the codes are matched without
    // regard to case.
    for (const missing_code_count &code : tally.missing) {
        na += code.code == "NA" ? code.count : 0;
        minus9 += code.code == "-9" ? code.count : 0;
    }
    EXPECT_EQ(na, 2);
    EXPECT_EQ(minus9, 1);

    // S2 shows 14 alone twice, since an empty second allele and a repeated 14 read the same, and
    // 14/16 once. The consensus is therefore homozygote 14, with NO_NAME as second allele.
    called_genotype s2 = consensus_genotype(tally, tally.pairs[1]);
    EXPECT_EQ(s2.source, genotype_source::consensus);
    EXPECT_EQ(tally.alleles.names[s2.first], "14");
    EXPECT_EQ(s2.second, NO_NAME);
    pilot_counts counts = count_successes(tally, false);
    // S1, called 10/12, shows both alleles in 2 of its 3 replicates that did not fail; the failed
    // one is not in the denominator. S2 likewise shows its single allele alone in 2 of 3.
    EXPECT_EQ(counts.all.r1.successes, 2);
    EXPECT_EQ(counts.all.r1.replicates, 3);
    EXPECT_EQ(counts.all.r2.successes, 2);
    EXPECT_EQ(counts.all.r2.replicates, 3);
}

TEST(ReplicateTally, RefusesWhatWouldMiscount)
{
    // Labels that are numbers are compared by value, so 1 and 1.0, or 7 and 07, are the same
    // replicate, and the message quotes the label as the later record wrote it. The 7 of S2 does
    // not clash with that of S1, because labels are compared within a sample-locus.
    struct {
        std::vector<fed_record> records;
        const char *problem;
    } const cases[] = {
        {{{"S1", "A", "1", "10", ""}, {"S1", "A", "1.0", "10", ""}}, "replicate 1.0 of sample S1 at locus A is listed twice."},
        {{{"S1", "A", "7", "10", ""}, {"S2", "A", "7", "10", ""}, {"S1", "A", "07", "10", ""}},
         "replicate 07 of sample S1 at locus A is listed twice."},
        {{{"S1", "A", "x", "10", ""}, {"S1", "A", "x", "10", ""}}, "replicate x of sample S1 at locus A is listed twice."},
        {{{"", "A", "1", "10", ""}}, "the sample is empty."},
        // A label given twice by a replicate held back is told before a later line's problem.
        {{{"S1", "A", "1", "10", ""}, {"S2", "B", "1", "10", ""}, {"S1", "A", "1", "12", ""}, {"S3", "", "1", "10", ""}},
         "replicate 1 of sample S1 at locus A is listed twice."},
        {{{"S1", "", "1", "10", ""}}, "the locus is empty."},
        {{{"S1", "A", "1", "-1", ""}}, "\"-1\" is neither an allele nor a missing-data code (--missing lists them)."},
        {{{"S1", "A\x7f", "1", "10", ""}},
         "the locus holds a control character (byte 0x7F); names are printed in the report and the tables."},
    };
    for (const auto &c : cases) {
        replicate_tally tally;
        tally_begin(tally, DEFAULT_MISSING_CODES);
        EXPECT_EQ(feed(tally, c.records), c.problem);
    }
    // Labels beyond the first 64 are checked as well.
    replicate_tally many;
    tally_begin(many, DEFAULT_MISSING_CODES);
    std::vector<std::string> labels;
    for (int i = 0; i < 100; i++)
        labels.push_back("r" + std::to_string(i));
    std::vector<fed_record> records;
    // The pointers are taken only once labels is complete; a later push_back could move the
    // strings and leave them dangling.
    for (const std::string &label : labels)
        records.push_back({"S1", "A", label.c_str(), "10", ""});
    records.push_back({"S1", "A", "r90", "10", ""});
    EXPECT_EQ(feed(many, records), "replicate r90 of sample S1 at locus A is listed twice.");
}

TEST(ReplicateTally, TheSameCountsInAnyOrderOfTheRows)
{
    // Some thousands of replicates of many sample-loci (more samples and
    // sample-loci than the tally's first stores hold), as a table grouped by
    // sample gives them and shuffled: each sample-locus has the same counts
    // and patterns, and a label given twice is found in either order.
    std::vector<std::string> texts;
    // This gives 600 * 7 = 4200 sample-loci with 3 to 6 replicates each. Only the second allele is
    // ever NA, so such a row shows one allele and no replicate fails.
    for (int sample = 0; sample < 600; sample++)
        for (int locus = 0; locus < 7; locus++)
            for (int replicate = 1; replicate <= 3 + (sample + locus) % 4; replicate++)
                texts.push_back("S" + std::to_string(sample) + ",L" + std::to_string(locus) + "," +
                                std::to_string(replicate) + "," + std::to_string(100 + (sample * replicate) % 5) +
                                "," + ((sample + replicate) % 6 == 0 ? "NA" : std::to_string(100 + locus % 3)));
    auto tally_of = [](const std::vector<std::string> &rows, std::string &problem) {
        std::vector<std::vector<std::string>> fields;
        for (const std::string &row : rows) {
            fields.emplace_back();
            std::string field;
            // The added comma closes the last field, which would otherwise never be pushed.
            for (char c : row + ",") {
                if (c == ',') {
                    fields.back().push_back(field);
                    field.clear();
                } else {
                    field += c;
                }
            }
        }
        // As above, every row is split before the first pointer is taken, since fields may move
        // its contents while it grows.
        std::vector<fed_record> records;
        for (const std::vector<std::string> &f : fields)
            records.push_back({f[0].c_str(), f[1].c_str(), f[2].c_str(), f[3].c_str(), f[4].c_str()});
        replicate_tally tally;
        tally_begin(tally, DEFAULT_MISSING_CODES);
        problem = feed(tally, records);
        // The key is made of names, because the indices of samples, loci and pairs may depend on
        // the order in which the rows arrive.
        std::map<std::string, std::string> counts; // "sample locus" -> listed, failed and sorted patterns
        for (const pair_tally &pair : tally.pairs) {
            std::vector<std::string> patterns;
            for (std::uint32_t p = pair.patterns; p != NO_NAME; p = tally.patterns[p].next) {
                const allele_pattern &pattern = tally.patterns[p];
                patterns.push_back(tally.alleles.names[pattern.first] + "/" +
                                   (pattern.second == NO_NAME ? "" : tally.alleles.names[pattern.second]) + "x" +
                                   std::to_string(pattern.replicates));
            }
            // The chain's order may also follow the rows, so the patterns are sorted before they
            // are joined into comparable text.
            std::sort(patterns.begin(), patterns.end());
            std::string counted = std::to_string(pair.listed) + " " + std::to_string(pair.failed);
            for (const std::string &pattern : patterns)
                counted += " " + pattern;
            counts[tally.samples.names[pair.sample] + " " + tally.loci.names[pair.locus]] = counted;
        }
        return counts;
    };
    std::string problem;
    const auto grouped = tally_of(texts, problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(grouped.size(), 4200u);
    std::vector<std::string> shuffled = texts;
    // The seed is fixed, so a run with the same standard library shuffles the same way.
    std::mt19937 random(7);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    EXPECT_TRUE(tally_of(shuffled, problem) == grouped);
    EXPECT_EQ(problem, "");
    // S17 at L3 has 3 + (17 + 3) % 4 = 3 replicates, so label 2 is already there, with alleles 104
    // and 100. The added row has other alleles, which shows that the label alone makes it a
    // repeat, whichever of the two rows comes first.
    shuffled.insert(shuffled.begin() + 4000, "S17,L3,2,100,101");
    tally_of(shuffled, problem);
    EXPECT_EQ(problem, "replicate 2 of sample S17 at locus L3 is listed twice.");
}

} // namespace
