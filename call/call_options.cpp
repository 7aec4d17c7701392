// The command line, by CLI11, with the help, version and usage errors of the
// other programs (program/command_line.h).
#include "call/call_options.h"

#include <CLI/CLI.hpp>

#include "call/locus_settings.h"
#include "console/console_input.h"
#include "program/table_options.h"
#include "program/command_line.h"

// Turns the arguments of ortavin_call into a call_options and tells the caller whether to run, to
// stop because the arguments were answered, or to stop on a usage error. The texts here feed the
// help. parse_call_options registers the options, lets the parser fill the paths and the raw
// texts, and then checks how they fit together: one source for the plan, counts within range, no
// clash between files. The first fault found fills error, and the later checks are skipped while
// it is set, so a single message is reported.
const command_line_texts CALL_COMMAND_LINE = {
    "ortavin_call",
    "(--plan FILE | --ms M --ns N) REPLICATES",
    "Calls the genotypes of a study typed by the multiple-step method, from the\n"
    "replicates typed so far. Each sample-locus is confirmed (with its genotype),\n"
    "to be typed more (with the replicates the rule needs at least) or failed; with\n"
    "the pilot's estimates of R1 and R2 (--estimates) each confirmed genotype gets\n"
    "the posterior probability that it is the true one. The report gives each\n"
    "locus's and each sample's calls and the PCRs of the next round; it goes to\n"
    "standard output and to the results file; the status is 0, 1 on bad input (its\n"
    "message on standard error, no file touched) or a file that cannot be written,\n"
    "2 on a usage error.\n",
    "",
    "",
    "The rule, after d amplified replicates of a sample at a locus, an allele's\n"
    "count the replicates it showed in, L = ms - ns + d - 1:\n"
    "  two alleles shown in ms replicates each: a confirmed heterozygote;\n"
    "  L >= 0 and one allele alone with a count above L (no other can reach ms):\n"
    "    a confirmed homozygote;\n"
    "  three alleles in ms replicates, or none above L: failed;\n"
    "  otherwise: type more. Failed PCRs do not count and are typed again.\n"
    "\n"
    "REPLICATES: any table ortavin_pilot reads (long or wide, see its help).\n"
    "\n"
    "The CSV table: sample,locus,status,allele1,allele2,replicates,amplified,\n"
    "agreeing,needed,posterior. The next round: sample,locus,replicates.\n"
    "The genotypes table: sample, then LOCUSa,LOCUSb for each locus (NA: none).\n"
    "\n"
    "Examples:\n"
    "  ortavin_call --ms 3 --ns 7 --next round2.csv docs/call_example.csv\n"
    "        The calls so far and the PCRs of the next round.\n"
    "  ortavin_call --plan plan.csv --estimates pilot_table.csv --csv calls.csv --genepop study.gen study.csv\n"
    "        Each locus by its plan, the posteriors, and the genotypes for Genepop.\n",
};

namespace {

// Reads one count and leaves value as it was when the text is not a number or lies outside low to
// high, both ends included. The message names the option and quotes the text: for --min-loci
// 1000001 it reads --min-loci: "1000001" should be a whole number from 0 to 1000000.
bool read_count(const std::string &name, const std::string &text, std::int32_t low, std::int32_t high,
                std::int32_t &value, std::string &error)
{
    std::int64_t number = 0;
    // The range is checked on the 64-bit number, before the cast, so a text too large for 32 bits
    // is refused rather than wrapped into a valid count.
    if (number_from_text(text.c_str(), number) && number >= low && number <= high) {
        value = std::int32_t(number);
        return true;
    }
    error = name + ": \"" + text + "\" should be a whole number from " + std::to_string(low) + " to " +
            std::to_string(high);
    return false;
}

} // namespace

// Options that are not given keep the defaults of call_options, such as a batch of 1. After a
// usage error options may be partly filled, so the caller should use it only on call_command::run.
call_command parse_call_options(int argc, char **argv, call_options &options)
{
    CLI::App app("", CALL_COMMAND_LINE.program);
    set_program_help(app, CALL_COMMAND_LINE);
    add_file_option(app, "REPLICATES", options.replicates_path, "The study's replicates (a table, see below)")
        ->required();
    add_file_option(app, "--plan", options.plan_path, "The table of ortavin_plan --csv: each locus's ms and ns");
    // The counts are taken as text, so that an empty string tells an option left out from one
    // given, and so that read_count words the error.
    std::string ms, ns, batch, min_loci;
    app.add_option("--ms", ms, "An allele is confirmed once it shows in M replicates (every locus, without --plan)")
        ->type_name("M");
    app.add_option("--ns", ns, "At most N replicates amplified (every locus, without --plan), 1 to 30")
        ->type_name("N");
    add_file_option(app, "--estimates", options.estimates_path,
                    "The table of ortavin_pilot --csv: each locus's R1 and R2, for the posteriors");
    add_file_option(app, "--next", options.next_path, "The PCRs of the next round as CSV: sample,locus,replicates");
    app.add_option("--batch", batch, "At least K replicates per sample-locus in a round (default 1)")->type_name("K");
    app.add_option("--min-loci", min_loci, "Flag samples with fewer confirmed loci (default 0)")->type_name("L");
    app.add_option("--population", options.population_column,
                   "The column of REPLICATES that gives each sample's population (Genepop and GenAlEx)")
        ->type_name("COLUMN");
    add_file_option(app, "--genepop", options.genepop_path, "The confirmed genotypes in Genepop's format");
    add_file_option(app, "--genalex", options.genalex_path, "The confirmed genotypes as GenAlEx's sheet, CSV");
    add_file_option(app, "--genotypes", options.genotypes_path,
                    "The confirmed genotypes as CSV, one row per sample, two columns per locus");
    table_option_texts table_texts;
    add_table_options(app, table_texts);
    add_file_option(app, "-o,--output", options.output_path, "The results file (default output.txt), emptied at start");
    add_file_option(app, "--csv", options.csv_path, "The call of each sample-locus as CSV");
    add_plot_options(app, options.plot_path, options.plot_width_cm,
                     "A figure of each locus's calls after each replicate and of the posteriors (.png, .svg or .pdf)");
    // Here 0 means that the parser has already answered and 2 that the arguments were refused;
    // other values go on to the checks below.
    switch (parse_program_options(app, CALL_COMMAND_LINE.program, argc, argv)) {
    case 0:
        return call_command::answered;
    case 2:
        return call_command::usage_error;
    default:
        break;
    }
    std::string error;
    // The first test refuses neither source (no plan, and ms or ns missing) and both (a plan with
    // ms and ns). It lets a plan with only one of the two pass, as in --plan p.csv --ms 3, where
    // false is compared with true; the second test catches that case, since ms + ns is then not
    // empty.
    if (options.plan_path.empty() == (ms.empty() || ns.empty()) || (!options.plan_path.empty() && !(ms + ns).empty()))
        error = "give --plan, or --ms and --ns";
    // With a plan ms is empty here, so both reads are skipped and options.ms and options.ns stay
    // 0; the comparison below then finds nothing to refuse.
    bool read = error.empty() && (ms.empty() || (read_count("--ms", ms, 1, CALL_MAX_NS, options.ms, error) &&
                                                 read_count("--ns", ns, 1, CALL_MAX_NS, options.ns, error)));
    if (read && options.ms > options.ns)
        error = "--ms should not exceed --ns";
    // read is worked out afresh from error, because the comparison of ms with ns may have set
    // error while read was still true.
    read = error.empty() && (batch.empty() || read_count("--batch", batch, 1, CALL_MAX_NS, options.batch, error)) &&
           (min_loci.empty() || read_count("--min-loci", min_loci, 0, 1000000, options.min_loci, error)) &&
           read_table_options(table_texts, options.table, options.missing_codes, error);
    // read_table_options is handed only the table and the missing codes to fill, so these two are
    // copied by hand; without the copies the options would keep 1.0 and false.
    options.allele_bin = table_texts.allele_bin;
    options.keep_codes = table_texts.keep_codes;
    // The flag is true for the files the run writes and false for those it reads. A new path
    // option needs its own entry here, or its clashes go unnoticed.
    if (read)
        error = same_file_clash({{"--plot", options.plot_path, true},
                                 {"--csv", options.csv_path, true},
                                 {"--next", options.next_path, true},
                                 {"--genepop", options.genepop_path, true},
                                 {"--genalex", options.genalex_path, true},
                                 {"--genotypes", options.genotypes_path, true},
                                 {"--output", options.output_path, true},
                                 {"REPLICATES", options.replicates_path, false},
                                 {"--plan", options.plan_path, false},
                                 {"--estimates", options.estimates_path, false}});
    if (!error.empty()) {
        usage_error(CALL_COMMAND_LINE.program, error);
        return call_command::usage_error;
    }
    return call_command::run;
}
