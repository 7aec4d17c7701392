// The command line, by CLI11: the options, their checks and the usage text.
#include "pilot/pilot_options.h"

#include "pilot/pilot_plot.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char DESCRIPTION[] =
    "Estimates R1 and R2 from the PCR replicates of a pilot study and plans the approach.\n\n"
    "R1 is the probability that a replicate of a heterozygote shows both alleles, R2 that a\n"
    "replicate of a homozygote shows no false allele. Each replicate is compared with the\n"
    "genotype of its sample at its locus, from --reference or else the consensus of the\n"
    "sample's replicates there (the alleles that show in at least two of them). For all loci\n"
    "together and for each locus the report gives the successes x, the replicates n, the\n"
    "estimate x / n and its one-sided lower confidence limit. At the lower limits of all loci\n"
    "it plans the approach with the fewest replicates at which both P(E1) and P(E2) reach 99 %\n"
    "(n up to 30) and the expected replicates of the multiple-step method with it.\n";

const char FOOTER[] =
    "\nREPLICATES, a CSV file with a header row and one row per PCR replicate:\n"
    "  sample,locus,replicate,allele1,allele2\n"
    "allele2 empty when one allele shows, both empty when the replicate failed.\n"
    "The reference file: sample,locus,allele1,allele2 (allele2 empty for a homozygote).\n"
    "Other columns may stand beside these and are not used.\n\n"
    "The report goes to standard output and to the results file; --csv FILE also writes the\n"
    "table with the columns locus,r1_successes,r1_replicates,r1_estimate,r1_lower_limit,\n"
    "r2_successes,r2_replicates,r2_estimate,r2_lower_limit,m,n,het_expected_replicates,\n"
    "hom_expected_replicates (locus \"all\" first, NA where there is no value).\n\n"
    "Example:\n"
    "  ortavin_pilot --per-locus --csv pilot.csv --plot pilot.png docs/pilot_example.csv\n\n"
    "Exit status: 0 done, 1 bad input or results that could not be written, 2 usage error.";

const char USAGE_HINT[] = "Run 'ortavin_pilot --help' for usage.";

} // namespace

pilot_command parse_pilot_options(int argc, char **argv, pilot_options &options)
{
    const CLI::Validator FILE_NAME(
        [](std::string &name) { return name.empty() ? std::string("the file name is empty") : std::string(); }, "");
    CLI::App app(DESCRIPTION, "ortavin_pilot");
    app.footer(FOOTER);
    app.set_version_flag("--version", "ortavin_pilot " ORTAVIN_VERSION, "Print the version and exit");
    app.add_option("REPLICATES", options.replicates_path, "The replicates file (CSV)")
        ->required()
        ->check(FILE_NAME)
        ->type_name("FILE");
    app.add_option("-r,--reference", options.reference_path,
                   "The genotypes to compare with (CSV); without it, the consensus of the replicates")
        ->check(FILE_NAME)
        ->type_name("FILE");
    app.add_option("-c,--confidence", options.confidence,
                   "Confidence level of the lower limits, between 0 and 1 (default 0.95)")
        ->type_name("LEVEL");
    std::string method = limit_method_option(options.method);
    std::vector<std::string> method_names;
    for (limit_method m : LIMIT_METHODS)
        method_names.push_back(limit_method_option(m));
    app.add_option("-m,--method", method,
                   "Method of the lower limits (default clopper_pearson); wald, score and second_order "
                   "only where n is 31 or more")
        ->check(CLI::IsMember(method_names))
        ->type_name("METHOD");
    app.add_flag("--per-locus", options.per_locus, "Plan for each locus at its own lower limits too");
    app.add_option("-o,--output", options.output_path, "The results file (default output.txt)")
        ->check(FILE_NAME)
        ->type_name("FILE");
    app.add_option("--csv", options.csv_path, "Also write the table as CSV to this file")
        ->check(FILE_NAME)
        ->type_name("FILE");
    app.add_option("--plot", options.plot_path,
                   "Also draw the estimates and lower limits of each locus to this file (.png, .svg or .pdf)")
        ->check(CLI::Validator([](std::string &path) { return pilot_plot_refusal(path); }, ""))
        ->type_name("FILE");

    try {
        app.parse(argc, argv);
        for (limit_method m : LIMIT_METHODS)
            if (method == limit_method_option(m))
                options.method = m;
        if (!(options.confidence > 0 && options.confidence < 1))
            throw CLI::ValidationError("--confidence", "the level must lie between 0 and 1, both excluded");
    } catch (const CLI::ParseError &error) {
        if (error.get_exit_code() == 0) {
            app.exit(error);
            return pilot_command::answered;
        }
        std::cerr << "ortavin_pilot: " << error.what() << "\n" << USAGE_HINT << std::endl;
        return pilot_command::usage_error;
    }
    return pilot_command::run;
}
