// The report's lines and the CSV rows. Rates print as the other programs
// print probabilities, "%0.5lf"; PI and PIsib, which fall far below a
// hundred-thousandth over a few loci, to four significant digits.
#include "match/match_report.h"

#include <cstdio>

#include "console/results_log.h"
#include "console/run_ending.h"
#include "engine/number_text.h"

namespace {

// Turns the findings of a run into the lines of the report and the rows of the CSV tables. The
// report goes out line by line through log_line, in the order header, loci, individuals, while the
// CSV methods only build rows and leave the writing to the caller. Findings refer to samples and
// loci by index, and names are looked up when a line or row is made, so the typed_samples passed
// in must be the one the findings came from. An individual is likewise the index of a sample,
// whose name stands for the group.
std::string decimal(double value)
{
    char text[NUMBER_TEXT_ROOM];
    return std::string(text, write_fixed5(text, value));
}

// "%.4g" keeps four digits however small the value: 0.00001234 prints as 1.234e-05, where five
// decimals would leave 0.00001. Trailing zeros are dropped, so 0.25 stays 0.25.
std::string significant(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

// For values that are already logarithms: a likelihood ratio of 100000 comes in as 5 and prints as
// 5.00.
std::string log10_text(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Adds the line's end, so callers pass text without one. A "\n" at the start of a line leaves the
// blank line between sections.
void log_line(const std::string &line)
{
    const std::string text = line + "\n";
    results_log_text(text.c_str(), text.size());
}

// Only 1 takes the singular, so 0 gives "0 loci".
std::string count_of(std::size_t count, const char *one, const char *many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

void write_header(const match_options &options, const typed_samples &samples, const match_findings &findings)
{
    log_line("Match the samples in " + options.genotypes_path);
    const std::string &description = findings.table_description;
    // Logged as it stands, without log_line, so its line ends have to be in the text itself;
    // read_match_input adds one after each note it puts in front.
    results_log_text(description.c_str(), description.size());
    // Sums the loci typed over the samples. Three samples typed at 4, 3 and 4 of 4 loci print as
    // "11 of 12 typed".
    std::size_t typed = 0;
    for (int loci : findings.summary.loci_typed)
        typed += std::size_t(loci);
    log_line("Samples: " + std::to_string(samples.samples.size()) + ", loci: " +
             std::to_string(samples.loci.size()) + ", genotypes: " + std::to_string(typed) + " of " +
             std::to_string(samples.samples.size() * samples.loci.size()) + " typed");
    if (options.estimates_path.empty())
        log_line("Typing errors: no rates given (--estimates); a mismatch is a stray allele");
    else
        log_line("Typing errors: each locus's dropout (1 - r1_estimate) and false-allele rate (1 - r2_estimate) "
                 "from " + options.estimates_path);
    if (!options.reliability_path.empty())
        log_line("How sure each genotype is: its posterior from " + options.reliability_path);
}

void write_loci(const typed_samples &samples, const match_findings &findings)
{
    log_line("\nProbability of identity of unrelated individuals (PI) and of full siblings (PIsib), the loci in "
             "order of power");
    log_line("locus\talleles\ttyped\tdropout\tfalse allele\tPI\tPIsib\tcumulative PI\tcumulative PIsib");
    for (const locus_power &locus : findings.loci) {
        // The rates are in the order of the table's loci and findings.loci is in order of power,
        // so the rate is found by locus.locus and not by the position in this loop.
        const locus_typing_errors &rates = findings.rates[locus.locus];
        log_line(samples.loci[locus.locus] + "\t" + std::to_string(locus.alleles) + "\t" +
                 std::to_string(locus.typed) + "\t" + decimal(rates.dropout) + "\t" + decimal(rates.false_allele) +
                 "\t" + significant(locus.pi) + "\t" + significant(locus.pi_sib) + "\t" +
                 significant(locus.cumulative_pi) + "\t" + significant(locus.cumulative_pi_sib));
    }
    // A count of 0 means that all the loci together do not reach the bound. With five loci the
    // line may read "below 0.01: 3; below 0.001: more than the 5 loci".
    std::string needed = "Loci needed for PIsib below";
    for (double bound : {0.01, 0.001}) {
        const std::size_t count = loci_needed_below(findings.loci, bound);
        // The equality is exact because bound is a copy of the same literal 0.01.
        needed += std::string(bound == 0.01 ? " 0.01: " : "; below 0.001: ") +
                  (count == 0 ? "more than the " + count_of(findings.loci.size(), "locus", "loci")
                              : std::to_string(count));
    }
    log_line(needed);
}

// The groups of two samples or more, each with its samples and weakest link.
void write_groups(const typed_samples &samples, const sample_groups &groups, const char *strength_name,
                  bool as_mismatches)
{
    log_line(std::string("individual\tsamples\tweakest link\t") + strength_name);
    // There is one weakest link per group listed, and both its samples are in the group, so
    // link.first is enough to find which group it is.
    for (const sample_link &link : groups.weakest) {
        const std::size_t individual = groups.individual[link.first];
        std::string members;
        std::size_t count = 0;
        // Goes through all the samples for each group, so the members come out in the order of the
        // table.
        for (std::size_t s = 0; s < samples.samples.size(); s++)
            if (groups.individual[s] == individual) {
                // The count is raised after the test, so the first member gets no space before it
                // and the others do.
                members += (count++ > 0 ? " " : "") + samples.samples[s];
            }
        // In the grouping by counts the strength is the number of mismatches negated, so that
        // fewer mismatches is the stronger link: -2 prints as 2. as_mismatches must therefore fit
        // the groups passed in, or a logarithm would be printed as a count.
        const std::string strength =
            as_mismatches ? std::to_string(int(-link.strength)) : log10_text(link.strength);
        std::string line = samples.samples[individual];
        line += "\t" + members;
        line += "\t" + samples.samples[link.first];
        line += " " + samples.samples[link.second];
        line += "\t" + strength;
        log_line(line);
    }
}

void write_individuals(const match_options &options, const typed_samples &samples, const match_summary &summary)
{
    const std::size_t individuals = individual_count(summary.by_lr);
    log_line("\nIndividuals, samples joined where the likelihood ratio of one individual is " +
             csv_field_text(options.request.lr) + " or more against two unrelated ones and " +
             csv_field_text(options.request.sibling_lr) + " or more against two full siblings: " +
             count_of(individuals, "individual", "individuals") + " from " +
             count_of(samples.samples.size(), "sample", "samples") + ", " +
             count_of(summary.by_lr.weakest.size(), "with more than one sample", "with more than one sample"));
    // The column names are left out when no group has two samples, and the count in the line above
    // then says 0.
    if (!summary.by_lr.weakest.empty())
        write_groups(samples, summary.by_lr, "log10 LR", false);
    log_line("\nGhost candidates, pairs in different individuals that differ at one or two loci: " +
             std::to_string(summary.ghosts.size()));
    if (!summary.ghosts.empty())
        log_line("sample1\tsample2\tcompared\tmismatches\tlog10 LR\tloci to type again");
    // ghost.loci holds indices into the table's loci, turned into names here and parted by spaces
    // within the last column.
    for (const ghost_candidate &ghost : summary.ghosts) {
        std::string loci;
        for (std::size_t i = 0; i < ghost.loci.size(); i++)
            loci += (i > 0 ? " " : "") + samples.loci[ghost.loci[i]];
        log_line(samples.samples[ghost.pair.first] + "\t" + samples.samples[ghost.pair.second] + "\t" +
                 std::to_string(ghost.pair.compared) + "\t" + std::to_string(ghost.pair.mismatches) + "\t" +
                 log10_text(ghost.pair.log10_lr) + "\t" + loci);
    }
    // Without the grouping by counts the report ends here, and by_mismatches is not read.
    if (!summary.counted)
        return;
    const int k = options.request.max_mismatch;
    log_line("\nBy counts, samples joined where they differ at no more than " +
             count_of(std::size_t(k), "locus", "loci") + " of half the loci or more: " +
             count_of(individual_count(summary.by_mismatches), "individual", "individuals") + ", " +
             count_of(summary.by_mismatches.weakest.size(), "with more than one sample", "with more than one sample"));
    if (!summary.by_mismatches.weakest.empty())
        write_groups(samples, summary.by_mismatches, "mismatches", true);
}

} // namespace

void write_match_report(const match_options &options, const typed_samples &samples, const match_findings &findings)
{
    write_header(options, samples, findings);
    write_loci(samples, findings);
    write_individuals(options, samples, findings.summary);
    close_report();
}

// Decided from the options because the table is opened, header and all, before the samples are
// matched. sample_csv_rows decides by summary.counted, and the two must agree or the rows would
// not fit the header.
std::vector<std::string> sample_csv_columns(const match_options &options)
{
    std::vector<std::string> columns = {"sample", "individual", "loci_typed"};
    if (options.request.max_mismatch >= 0)
        columns.push_back("individual_by_count");
    return columns;
}

std::vector<csv_row> sample_csv_rows(const typed_samples &samples, const match_summary &summary)
{
    std::vector<csv_row> rows;
    for (std::size_t s = 0; s < samples.samples.size(); s++) {
        // The individual's index leads back to a sample's name: for samples A, B, C with
        // individual 0, 0, 2 the rows name A, A, C.
        csv_row row = {samples.samples[s], samples.samples[summary.by_lr.individual[s]],
                       std::int64_t(summary.loci_typed[s])};
        if (summary.counted)
            row.push_back(samples.samples[summary.by_mismatches.individual[s]]);
        rows.push_back(row);
    }
    return rows;
}

// In the order in which pair_csv_row fills its cells; a change to one needs the same change to the
// other.
const std::vector<std::string> PAIR_CSV_COLUMNS = {"sample1",    "sample2",  "loci_compared",
                                                   "mismatches", "log10_lr", "log10_lr_sibling"};

csv_row pair_csv_row(const typed_samples &samples, const sample_pair &pair)
{
    // A pair with no locus to compare has no evidence either way, so its ratios get no value. This
    // keeps it apart from a pair that was compared and came out at a log10 ratio of 0; its counts
    // are still written.
    const bool compared = pair.compared > 0;
    return {samples.samples[pair.first],
            samples.samples[pair.second],
            std::int64_t(pair.compared),
            std::int64_t(pair.mismatches),
            compared ? csv_field(pair.log10_lr) : csv_field(csv_no_value{}),
            compared ? csv_field(pair.log10_lr_sibling) : csv_field(csv_no_value{})};
}

const std::vector<std::string> LOCUS_CSV_COLUMNS = {"locus", "alleles", "pi", "pi_sib", "cumulative_pi",
                                                    "cumulative_pi_sib"};

// Keeps the order of loci, on which the cumulative columns depend: each row's cumulative values
// cover that locus and those above it. The probabilities go in as numbers, not as the report's
// four-digit texts.
std::vector<csv_row> locus_csv_rows(const typed_samples &samples, const std::vector<locus_power> &loci)
{
    std::vector<csv_row> rows;
    rows.reserve(loci.size());
    for (const locus_power &locus : loci)
        rows.push_back({samples.loci[locus.locus], std::int64_t(locus.alleles), locus.pi, locus.pi_sib,
                        locus.cumulative_pi, locus.cumulative_pi_sib});
    return rows;
}
