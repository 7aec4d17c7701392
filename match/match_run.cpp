// A run of the matcher once its command line is read. The inputs are read and
// checked in full before any output is opened, so bad input leaves every file
// untouched; then the tables' partial files and the results file are opened,
// the pairs compared (their table written as they come), and what follows
// cannot fail but in writing.
#include "match/match_run.h"

#include <string>

#include "match/match_plot.h"
#include "match/match_report.h"
#include "engine/matches/sample_pairs.h"
#include "files/system_code_page.h"
#include "program/csv_output.h"
#include "program/failure_report.h"
#include "program/figure_output.h"
#include "program/program_resources.h"
#include "program/run_outputs.h"

namespace {

// The genotypes and what the other tables say of them; false with the message
// on bad input.
bool read_match_input(const match_options &options, typed_samples &samples, match_findings &findings,
                      std::vector<std::vector<double>> &posteriors, std::string &error)
{
    const code_page fallback = system_code_page();
    // Comes first because the other two tables are matched against the loci and samples read here.
    if (!read_typed_samples(options.genotypes_path, fallback, samples, findings.table_description, error))
        return false;
    // Gives each locus an entry with default rates, so the model and the report can index rates
    // even when no estimates are given.
    findings.rates.assign(samples.loci.size(), {});
    bool estimates_in_code_page = false, reliability_in_code_page = false;
    if (!options.estimates_path.empty() && !read_locus_error_rates(options.estimates_path, samples.loci,
                                                                   findings.rates, error, fallback,
                                                                   &estimates_in_code_page))
        return false;
    if (!options.reliability_path.empty() &&
        !read_genotype_reliability(options.reliability_path, samples, options.genotypes_path, posteriors, error,
                                   fallback, &reliability_in_code_page))
        return false;
    // Each note is put in front of the text so far, so the one added last stands first: estimates,
    // then reliability, then the description of the genotypes table.
    if (reliability_in_code_page)
        findings.table_description =
            code_page_note(options.reliability_path, fallback.number) + "\n" + findings.table_description;
    if (estimates_in_code_page)
        findings.table_description =
            code_page_note(options.estimates_path, fallback.number) + "\n" + findings.table_description;
    return true;
}

} // namespace

int run_match(const match_options &options, const match_figure_watch &watch)
{
    typed_samples samples;
    match_findings findings;
    // Stays empty without --reliability, and goes to the model that way.
    std::vector<std::vector<double>> posteriors;
    std::string error;
    // Nothing has been opened yet, so this return leaves existing files as they were.
    if (!read_match_input(options, samples, findings, posteriors, error)) {
        report_failures({refusal(error)});
        return 1;
    }
    figure_output plot;
    csv_output sample_table, pair_table, locus_table;
    // The column names are handed over with the paths, before there are any results; those of the
    // samples table can therefore depend on the options alone.
    const std::vector<failure> refused = begin_run_outputs(
        plot, !options.plot_path.empty(), options.plot_path,
        {{&sample_table, !options.csv_path.empty(), &options.csv_path, sample_csv_columns(options)},
         {&pair_table, !options.pairs_path.empty(), &options.pairs_path, PAIR_CSV_COLUMNS},
         {&locus_table, !options.loci_csv_path.empty(), &options.loci_csv_path, LOCUS_CSV_COLUMNS}},
        options.output_path.c_str());
    if (!refused.empty()) {
        report_failures(refused);
        return 1;
    }
    // From here on the input is known to be good and the outputs are open; the steps below
    // compute, then write.
    findings.loci = loci_by_power(samples);
    const match_model model = prepare_match_model(samples, findings.rates, posteriors);
    // The rows go out as the pairs are found, so the run need not hold them all: 1000 samples make
    // 499500 pairs. The test comes before pair_csv_row so that no row is built for a table nobody
    // asked for.
    findings.summary = match_samples(samples, model, options.request, [&](const sample_pair &pair) {
        if (pair_table.requested)
            csv_output_row(pair_table, pair_csv_row(samples, pair));
    });
    // Has to follow match_samples, whose summary it reads, as do the rows of the samples table
    // below.
    write_match_report(options, samples, findings);
    for (const csv_row &row : sample_csv_rows(samples, findings.summary))
        csv_output_row(sample_table, row);
    for (const csv_row &row : locus_csv_rows(samples, findings.loci))
        csv_output_row(locus_table, row);
    // Finishes the three tables and the figure together and gathers what failed, so one failure
    // does not hide another. The drawing is passed as a function, which takes the findings by
    // reference and so must run before they go out of scope.
    const std::vector<failure> unwritten = finish_run_outputs(
        {&sample_table, &pair_table, &locus_table}, plot,
        [&](const std::string &path, std::string &bytes) { return render_match_plot(path, options, findings, bytes); });
    report_failures(unwritten);
    // An empty std::function tests false, so the default watch is skipped. A watcher is called
    // only when every output was written.
    if (watch && unwritten.empty())
        watch(match_figure_values(options, findings));
    return release_program_resources(unwritten.empty() ? 0 : 1);
}

int run_match_command_line(int argc, char **argv, const match_figure_watch &watch)
{
    match_options options;
    // Statuses 0 and 2 for the command line itself are settled here; a run that starts ends with
    // the status from run_match, 1 for bad input or a file not written.
    switch (parse_match_options(argc, argv, options)) {
    case match_command::answered:
        return 0;
    case match_command::usage_error:
        return 2;
    case match_command::run:
        break;
    }
    return run_match(options, watch);
}
