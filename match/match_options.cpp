// The command line, by CLI11, with the help, version and usage errors of the
// other programs (program/command_line.h). Numbers are read as their texts by
// the programs' own readers.
#include "match/match_options.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdint>
#include <string>

#include "console/console_input.h"
#include "program/command_line.h"

// Holds the texts of the help and turns the arguments into a match_options. parse_match_options
// lets the parser fill the paths and the plot settings directly, but takes the two thresholds and
// the mismatch count as texts and reads them itself, so that a refusal can name the option and
// quote what was typed. The checks then run in a fixed order through one error string, and the
// first refusal is the one reported. An option that is not given leaves its field at the default
// it already had.
const command_line_texts MATCH_COMMAND_LINE = {
    "ortavin_match",
    "GENOTYPES",
    "Tells which samples come from one individual, and whether the loci typed are\n"
    "enough to tell individuals apart. For each locus, and over the loci in order\n"
    "of power, the probability that two unrelated individuals (PI, unbiased for\n"
    "the sample's size) and two full siblings (PIsib) share their genotypes, and\n"
    "the loci needed for PIsib below 0.01 and 0.001. For every pair of samples the\n"
    "loci compared, those that differ, and the likelihood ratios of one individual\n"
    "against two unrelated ones and against two full siblings, given each locus's\n"
    "dropout and false-allele rates (--estimates) and how sure each genotype is\n"
    "(--reliability); pairs at both thresholds (--lr, --sibling-lr) or above are\n"
    "one individual, joined transitively, each group's weakest link reported;\n"
    "pairs in different individuals that differ at one or two loci are listed\n"
    "with the loci to type again. The report goes to standard output and to the\n"
    "results file; the status is 0, 1 on bad input (its message on standard\n"
    "error, no file touched) or a file that cannot be written, 2 on a usage\n"
    "error.\n",
    "",
    "",
    "GENOTYPES, a table with a header row, one row per sample and two columns per\n"
    "locus (sample,L1a,L1b,L2a,L2b; the genotypes table of ortavin_call), or one\n"
    "row per sample and locus (sample,locus,allele1,allele2); read as ortavin_pilot\n"
    "reads its tables. A locus without an allele is untyped.\n"
    "\n"
    "The CSV tables: --csv sample,individual,loci_typed (and individual_by_count\n"
    "with --max-mismatch), each individual named by its first sample; --pairs\n"
    "sample1,sample2,loci_compared,mismatches,log10_lr,log10_lr_sibling; --loci-csv\n"
    "locus,alleles,pi,pi_sib,cumulative_pi,cumulative_pi_sib, in the order of power.\n"
    "\n"
    "Examples:\n"
    "  ortavin_match genotypes.csv\n"
    "        PI, PIsib and the individuals, with genotypes taken as typed without error.\n"
    "  ortavin_pilot --csv pilot_table.csv pilot.csv\n"
    "  ortavin_match --estimates pilot_table.csv --max-mismatch 1 --csv individuals.csv genotypes.csv\n"
    "        The pilot's error rates in the likelihood ratios, and the count-based\n"
    "        grouping beside it.\n",
};

namespace {

// What is wrong with text, given for option, as a likelihood ratio threshold;
// "" when it is none or is read into ratio.
std::string ratio_error(const char *option, const std::string &text, double &ratio)
{
    // An empty text passes and leaves ratio alone, which is how an absent option keeps its
    // default. "1e5" is read and accepted; "0.5" fails ratio >= 1, as does a NaN, since every
    // comparison with NaN is false; an infinity passes that test and is stopped by isfinite.
    if (text.empty() || (number_from_text(text.c_str(), ratio) && ratio >= 1 && std::isfinite(ratio)))
        return "";
    return std::string(option) + ": the likelihood ratio should be a number of 1 or more, not \"" + text + "\"";
}

} // namespace

// The values in options may be used only when the result is match_command::run. On a usage error
// some fields are already set, among them a threshold that was read and then refused.
match_command parse_match_options(int argc, char **argv, match_options &options)
{
    CLI::App app("", MATCH_COMMAND_LINE.program);
    set_program_help(app, MATCH_COMMAND_LINE);
    // The one argument that must be given; without it the parser refuses the command line before
    // the checks below are reached.
    add_file_option(app, "GENOTYPES", options.genotypes_path, "The genotypes of the samples (a table, see below)")
        ->required();
    add_file_option(app, "--estimates", options.estimates_path,
                    "The table of ortavin_pilot --csv: each locus's dropout 1 - r1_estimate and false-allele rate "
                    "1 - r2_estimate (default: none)");
    add_file_option(app, "--reliability", options.reliability_path,
                    "The table of ortavin_call --csv: the posterior of each genotype");
    // CLI11 keeps references to these strings and writes them during the parse, so they have to
    // live until parse_program_options returns and hold nothing useful before that.
    std::string lr_text, sibling_text, mismatch_text;
    app.add_option("--lr", lr_text,
                   "The likelihood ratio of one individual against two unrelated ones at which two samples are "
                   "one individual, 1 or more (default 1e5)")
        ->type_name("X");
    app.add_option("--sibling-lr", sibling_text,
                   "The likelihood ratio of one individual against two full siblings they must reach as well, "
                   "1 or more (default 10; 1 for none)")
        ->type_name("X");
    app.add_option("--max-mismatch", mismatch_text,
                   "The count-based grouping beside it: pairs that differ at K loci or fewer are one individual")
        ->type_name("K");
    // Without -o the path stays "output.txt" from match_options, so unlike the tables and the
    // figure this file has no empty path that means none.
    add_file_option(app, "-o,--output", options.output_path, "The results file (default output.txt), emptied at start");
    add_file_option(app, "--csv", options.csv_path, "The individual of each sample, as CSV");
    add_file_option(app, "--pairs", options.pairs_path, "Every pair of samples compared, as CSV");
    add_file_option(app, "--loci-csv", options.loci_csv_path, "PI and PIsib of each locus and cumulative, as CSV");
    add_plot_options(app, options.plot_path, options.plot_width_cm,
                     "A figure of the cumulative PI and PIsib against the loci, and of the mismatches between pairs "
                     "(.png, .svg or .pdf)");
    // 0 and 2 are the statuses with which the program ends here, after the help or version and
    // after a usage error. Any other value means the arguments were read and the run goes on to
    // the checks.
    switch (parse_program_options(app, MATCH_COMMAND_LINE.program, argc, argv)) {
    case 0:
        return match_command::answered;
    case 2:
        return match_command::usage_error;
    default:
        break;
    }
    // ratio_error writes straight into the request, so a threshold that is accepted needs no
    // further step.
    std::string error = ratio_error("--lr", lr_text, options.request.lr);
    if (error.empty())
        error = ratio_error("--sibling-lr", sibling_text, options.request.sibling_lr);
    // Read in 64 bits and narrowed to int only after the range check, so the cast cannot lose
    // anything: "3000000000" is refused and does not wrap. 0 is a real setting that joins pairs
    // without a mismatch, so the text, not the number, tells whether the option was given.
    std::int64_t mismatches = 0;
    if (error.empty() && !mismatch_text.empty()) {
        if (number_from_text(mismatch_text.c_str(), mismatches) && mismatches >= 0 && mismatches <= 1000)
            options.request.max_mismatch = int(mismatches);
        else
            error = "--max-mismatch: the mismatches should be a whole number from 0 to 1000, not \"" +
                    mismatch_text + "\"";
    }
    // Compares paths only, and last, when every value is known to be good. The flag is true for
    // the five files the run writes and false for the three it reads; a new file option needs its
    // line here with the right flag.
    if (error.empty())
        error = same_file_clash({{"--plot", options.plot_path, true},
                                 {"--csv", options.csv_path, true},
                                 {"--pairs", options.pairs_path, true},
                                 {"--loci-csv", options.loci_csv_path, true},
                                 {"--output", options.output_path, true},
                                 {"GENOTYPES", options.genotypes_path, false},
                                 {"--estimates", options.estimates_path, false},
                                 {"--reliability", options.reliability_path, false}});
    // All the checks above meet here, so one message is printed however many values are wrong.
    if (!error.empty()) {
        usage_error(MATCH_COMMAND_LINE.program, error);
        return match_command::usage_error;
    }
    return match_command::run;
}
