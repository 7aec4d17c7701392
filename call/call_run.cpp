// A run of ortavin_call. The replicates, the plan and the estimates are read
// and checked in full, and the calls made, before any output is opened, so
// bad input leaves every file untouched; then the tables' partial files and
// the results file are opened, and what follows cannot fail but in writing.
#include "call/call_run.h"

#include <string>

#include "call/call_plot.h"
#include "call/call_report.h"
#include "call/genotype_exports.h"
#include "call/locus_settings.h"
#include "engine/calls/next_round.h"
#include "engine/calls/study_calls.h"
#include "engine/calls/study_typing.h"
#include "program/csv_output.h"
#include "program/failure_report.h"
#include "program/figure_output.h"
#include "program/program_resources.h"
#include "program/run_outputs.h"

namespace {

// Carries a run from its options to its exit status. read_call_input fills the study and one
// setting per locus; run_call makes the calls and the next round from them, builds the texts of
// the exports, opens the outputs, writes report and tables, and finishes the files. A failure
// while reading or opening ends the run with 1 before the report is begun. run_call_command_line
// puts the reading of the arguments in front.
bool read_call_input(const call_options &options, study_typing &study, std::vector<locus_setting> &settings,
                     std::string &error)
{
    const study_reading reading = {options.table, options.missing_codes, options.allele_bin, options.keep_codes,
                                   options.population_column};
    if (!read_study_typing(options.replicates_path, reading, study, error))
        return false;
    const code_page &fallback = options.table.fallback;
    bool plan_in_code_page = false, estimates_in_code_page = false;
    // Without a plan every locus gets the same ms and ns, and the three optional values stay
    // empty. Either branch has to come before the estimates, which are read into these same
    // settings.
    if (options.plan_path.empty())
        settings.assign(study.loci.size(), locus_setting{options.ms, options.ns, std::nullopt, std::nullopt,
                                                         std::nullopt});
    else if (!read_plan_settings(options.plan_path, study.loci, settings, error, fallback, &plan_in_code_page))
        return false;
    if (!options.estimates_path.empty() && !read_estimate_settings(options.estimates_path, study.loci, settings, error,
                                                                   fallback, &estimates_in_code_page))
        return false;
    // Each note is put in front of the description, so the plan's note, added last, stands above
    // that of the estimates. The report prints the description near its top.
    if (estimates_in_code_page)
        study.description = code_page_note(options.estimates_path, fallback.number) + "\n" + study.description;
    if (plan_in_code_page)
        study.description = code_page_note(options.plan_path, fallback.number) + "\n" + study.description;
    return true;
}

} // namespace

int run_call(const call_options &options, const call_figure_watch &watch)
{
    study_typing study;
    std::vector<locus_setting> settings;
    std::string error;
    if (!read_call_input(options, study, settings, error)) {
        report_failures({refusal(error)});
        return 1;
    }
    const study_calls calls = call_study(study, settings);
    const std::vector<next_pcrs> round = next_round(study, calls, settings, options.batch);
    // The summary holds references, so study, settings, calls and round must live, and stay as
    // they are, until the figure is drawn and watched at the end.
    const call_summary summary = {study, settings, calls, round};
    // The exports are built before the outputs are opened because their headers are handed over as
    // the column names; the rest of each text follows after the report.
    const export_text genepop = options.genepop_path.empty() ? export_text{} : genepop_export(study, calls);
    const export_text genalex = options.genalex_path.empty() ? export_text{} : genalex_export(study, calls);

    figure_output plot;
    csv_output csv, next, genepop_file, genalex_file, genotypes;
    // An empty list means that the requested outputs are open; otherwise the refusals are reported
    // and nothing is written.
    const std::vector<failure> refused = begin_run_outputs(
        plot, !options.plot_path.empty(), options.plot_path,
        {{&csv, !options.csv_path.empty(), &options.csv_path, CALL_CSV_COLUMNS},
         {&next, !options.next_path.empty(), &options.next_path, NEXT_ROUND_COLUMNS},
         {&genepop_file, !options.genepop_path.empty(), &options.genepop_path, genepop.header},
         {&genalex_file, !options.genalex_path.empty(), &options.genalex_path, genalex.header},
         {&genotypes, !options.genotypes_path.empty(), &options.genotypes_path, genotypes_table_columns(study)}},
        options.output_path.c_str());
    if (!refused.empty()) {
        report_failures(refused);
        return 1;
    }
    write_call_report(options, summary);
    for (const csv_row &row : call_csv_rows(summary))
        csv_output_row(csv, row);
    for (const csv_row &row : next_round_rows(summary))
        csv_output_row(next, row);
    csv_output_text(genepop_file, genepop.rest);
    csv_output_text(genalex_file, genalex.rest);
    // The rows are built only on request, which spares working out the genotypes again for a table
    // nobody asked for.
    if (genotypes.requested)
        for (const csv_row &row : genotypes_table_rows(study, calls))
            csv_output_row(genotypes, row);
    // The figure is drawn during this call, through the lambda, so options and summary are
    // captured by reference without outliving their scope.
    const std::vector<failure> unwritten = finish_run_outputs(
        {&csv, &next, &genepop_file, &genalex_file, &genotypes}, plot,
        [&](const std::string &path, std::string &bytes) { return render_call_plot(path, options, summary, bytes); });
    report_failures(unwritten);
    // An empty watch is skipped, and a run with an unwritten output does not call it. The values
    // are worked out here, so no --plot is needed.
    if (watch && unwritten.empty())
        watch(call_figure_values(options, summary));
    return release_program_resources(unwritten.empty() ? 0 : 1);
}

// Arguments that were answered end with 0 and a usage error with 2, both without a run; otherwise
// the status is that of run_call.
int run_call_command_line(int argc, char **argv, const call_figure_watch &watch)
{
    call_options options;
    switch (parse_call_options(argc, argv, options)) {
    case call_command::answered:
        return 0;
    case call_command::usage_error:
        return 2;
    case call_command::run:
        break;
    }
    return run_call(options, watch);
}
