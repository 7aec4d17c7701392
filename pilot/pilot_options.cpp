// The command line, by CLI11, with the help, version and usage errors of the
// other programs (program/command_line.h).
#include "pilot/pilot_options.h"

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "console/console_input.h"
#include "program/table_options.h"
#include "program/command_line.h"

// The values are matched to the fields by position, so the two empty strings must stay for the
// long text after them to land in its own field. Adjacent literals join into one string, which is
// why each printed line carries its own \n. The first value, the program's name, is also what main
// prepares the program with and what the usage errors below are given.
const command_line_texts PILOT_COMMAND_LINE = {
    "ortavin_pilot",
    "REPLICATES",
    "Estimates R1 and R2 from the PCR replicates of a pilot study and plans the\n"
    "approach. By default R1 and R2 are estimated jointly with the unknown genotypes\n"
    "(maximum likelihood over them, given allele frequencies and an inbreeding\n"
    "coefficient), with profile-likelihood lower limits; --estimator consensus\n"
    "compares each replicate with the consensus of its sample's replicates at its\n"
    "locus (the alleles that show in at least two of them) and counts. Genotypes\n"
    "given by --reference are used where it has them. For all loci together and for\n"
    "each locus the report gives the successes x, the replicates n (expected ones\n"
    "for the joint estimate), the estimate and its one-sided lower confidence limit;\n"
    "at the lower limits of all loci it plans the approach with the fewest\n"
    "replicates at which both P(E1) and P(E2) reach 99% (n up to 30) and the\n"
    "expected replicates of the multiple-step method with it. The report goes to\n"
    "standard output and to the results file; the status is 0, 1 on bad input (its\n"
    "message on standard error, no file touched) or a file that cannot be written,\n"
    "2 on a usage error.\n",
    "",
    "",
    "REPLICATES, a table with a header row (comma-, tab- or semicolon-separated),\n"
    "either long, one row per PCR replicate of a sample at a locus:\n"
    "  sample,locus,replicate,allele1,allele2\n"
    "or wide, one row per replicate of a sample and two columns per locus:\n"
    "  sample,replicate,L1a,L1b,L2a,L2b\n"
    "Column names are matched regardless of case, spaces, dots and underscores,\n"
    "with aliases (Sample Name, Sample ID, ID, Individual; Marker; Allele 1, A1;\n"
    "Rep, PCR). Without a replicate column each further row of a sample at a locus\n"
    "is its next replicate. An allele that is empty or a missing-data code (0, -9,\n"
    "-99, ?, NA, ., -) is missing: a replicate with none failed to amplify. Sizes\n"
    "are compared in bins of --bin base pairs (156.07 is 156); the codes OL, OB and\n"
    "OS are left out unless --keep-codes; a third allele is read as a false one. A GenAlEx sheet's count and title lines are passed over. The reference\n"
    "file: the same shapes, one genotype per sample and locus.\n"
    "\n"
    "The CSV table: locus,r1_successes,r1_replicates,r1_estimate,r1_lower_limit,\n"
    "r2_successes,r2_replicates,r2_estimate,r2_lower_limit,m,n,\n"
    "het_expected_replicates,hom_expected_replicates,failed,heterozygous,homozygous,\n"
    "method,level,estimator,r1_posterior_a,r1_posterior_b,r2_posterior_a,\n"
    "r2_posterior_b; all loci (locus \"all\") first, NA where there is no value.\n"
    "The samples table (--samples-csv): sample,sample_loci,left_out,amplified,\n"
    "agreeing,agreeing_share,r1,r2,likelihood_ratio,flagged, worst first.\n"
    "The genotypes table: sample,locus,allele1,allele2,replicates,amplified,\n"
    "agreeing,status,reason.\n"
    "\n"
    "Examples:\n"
    "  ortavin_pilot docs/pilot_example.csv\n"
    "        The joint estimates, their limits at 95% and the plan of all loci.\n"
    "  ortavin_pilot --per-locus --csv pilot_table.csv --plot pilot_loci.png docs/pilot_example.csv\n"
    "        A plan per locus too, the table for R: read.csv(\"pilot_table.csv\"), and a figure.\n"
    "  ortavin_pilot --genotypes checked.csv --per-sample docs/pilot_example_export.txt\n"
    "        An export of fragment-analysis software; each sample-locus's genotype\n"
    "        and R1 and R2 of each sample, to find bad samples.\n",
};

namespace {

// The first two files of the run that are one file, an output among them, as a
// usage error's text; "" when there are none.
std::string same_file(const pilot_options &options)
{
    // The outputs in the order of the other programs' (program/command_line.h),
    // so that a clash has the same words in all three.
    return same_file_clash({{"--plot", options.plot_path, true},
                            {"--csv", options.csv_path, true},
                            {"--samples-csv", options.samples_csv_path, true},
                            {"--genotypes", options.genotypes_path, true},
                            {"--output", options.output_path, true},
                            {"REPLICATES", options.replicates_path, false},
                            {"--reference", options.reference_path, false}});
}

} // namespace

// Works in two steps: CLI11 first fills options and a few local texts, then the code after the
// parse turns those texts into enum values, numbers and table settings and checks what one option
// alone cannot show. Options not given keep the defaults already in options, so the caller should
// pass a fresh pilot_options. After answered or usage_error, options may be only partly filled and
// is not meant for a run.
pilot_command parse_pilot_options(int argc, char **argv, pilot_options &options)
{
    CLI::App app("", PILOT_COMMAND_LINE.program);
    set_program_help(app, PILOT_COMMAND_LINE);
    add_file_option(app, "REPLICATES", options.replicates_path, "The replicates file (a table, see below)")
        ->required();
    add_file_option(app, "-r,--reference", options.reference_path,
                    "The genotypes known (a table, see below), used where it has them");
    // The level as typed, read again by the programs' own reader below, so that
    // it is the double Function 5 reads for the same text.
    std::string confidence_text;
    // CLI11 converts the value into options.confidence and also hands its text to the lambda. The
    // lambda holds a reference to confidence_text, which therefore has to live until the parse is
    // over.
    app.add_option("-c,--confidence", options.confidence,
                   "Confidence level of the lower limits, between 0 and 1 (default 0.95)")
        ->each([&confidence_text](const std::string &text) { confidence_text = text; })
        ->type_name("LEVEL");
    // Starts as the name of the default method, so that the lookup after the parse gives the same
    // method back when -m is absent.
    std::string method = interval_method_of(options.method).id;
    std::vector<std::string> method_names;
    // Taken from the table of methods, so a method added there is accepted here without a change.
    for (const interval_method_entry &entry : INTERVAL_METHODS)
        method_names.push_back(entry.id);
    app.add_option("-m,--method", method,
                   "Method of the lower limits of counts (default clopper_pearson); wald, score and "
                   "second_order only where n is 31 or more")
        ->check(CLI::IsMember(method_names))
        ->type_name("METHOD");
    // This starting text decides the estimator when the option is absent, since options.estimator
    // is overwritten after the parse whatever it held.
    std::string estimator = "likelihood";
    app.add_option("--estimator", estimator,
                   "How R1 and R2 are estimated: likelihood (default), jointly with the genotypes, or consensus, "
                   "counted against the consensus of each sample-locus")
        ->check(CLI::IsMember({"likelihood", "consensus"}))
        ->type_name("NAME");
    app.add_flag("--per-locus", options.per_locus, "Plan for each locus at its own lower limits too");
    app.add_flag("--per-sample", options.per_sample, "R1 and R2 of each sample too, to find bad samples");
    // Holds the table options as typed; they reach options only after the parse, through the
    // copies and read_table_options below.
    table_option_texts table_texts;
    add_table_options(app, table_texts);
    add_file_option(app, "--genotypes", options.genotypes_path,
                    "A CSV table of the genotype of each sample-locus and how its replicates stand");
    add_file_option(app, "-o,--output", options.output_path, "The results file (default output.txt), emptied at start");
    add_file_option(app, "--csv", options.csv_path, "The table also as CSV");
    add_file_option(app, "--samples-csv", options.samples_csv_path,
                    "The table of each sample (see --per-sample) as CSV, worst first");
    add_plot_options(app, options.plot_path, options.plot_width_cm,
                     "A figure of the estimates and lower limits of all loci and of each locus (.png, .svg or .pdf)");
    // 0 and 2 are the exit statuses of a run that ends here, after help or version and after a
    // usage error; any other value means the parse went through and the checks below follow.
    switch (parse_program_options(app, PILOT_COMMAND_LINE.program, argc, argv)) {
    case 0:
        return pilot_command::answered;
    case 2:
        return pilot_command::usage_error;
    default:
        break;
    }
    // The pointer is used without a null test because the name is either the default's id or one
    // that IsMember let through, and both come from the table of methods.
    options.method = interval_method_named(method)->method;
    // One comparison is enough, as IsMember admits only the two names.
    options.estimator = estimator == "consensus" ? rate_estimator::consensus : rate_estimator::likelihood;
    // Asking for the samples file turns the per-sample results on, since that file is made of
    // them.
    options.per_sample = options.per_sample || !options.samples_csv_path.empty();
    double typed_confidence = 0;
    // The text is empty when -c was not given, and the default stays. If number_from_text rejects
    // the text, the value CLI11 read stays and goes through the range check below.
    if (!confidence_text.empty() && number_from_text(confidence_text.c_str(), typed_confidence))
        options.confidence = typed_confidence;
    // Written as a negation so that NaN, for which both comparisons are false, is refused as well;
    // 0 and 1 are refused, 0.95 passes.
    if (!(options.confidence > 0 && options.confidence < 1)) {
        usage_error(PILOT_COMMAND_LINE.program, "--confidence: the level should lie between 0 and 1, both excluded.");
        return pilot_command::usage_error;
    }
    std::string reason;
    options.allele_bin = table_texts.allele_bin;
    options.keep_codes = table_texts.keep_codes;
    // Can fail on a text that CLI11 accepted as a plain string; reason then holds the message for
    // the usage error.
    if (!read_table_options(table_texts, options.table, options.missing_codes, reason)) {
        usage_error(PILOT_COMMAND_LINE.program, reason);
        return pilot_command::usage_error;
    }
    // Runs after the parse, when all paths are known, and counts the default results file too: a
    // replicates file named output.txt clashes even without -o. Finding this before the run
    // matters because the results file is emptied at the start, which would destroy the input.
    std::string clash = same_file(options);
    if (!clash.empty()) {
        usage_error(PILOT_COMMAND_LINE.program, clash);
        return pilot_command::usage_error;
    }
    return pilot_command::run;
}
