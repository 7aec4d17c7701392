// The shared command line, parsed with CLI11. CLI11 treats "-inf" and "-.5" as
// options, so the arguments are sorted before it sees them: the values, read by
// the console's rules, are kept aside in their order, and CLI11 gets the options
// with the arguments they take.
#include "program/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "console/console_input.h"
#include "engine/failure.h"
#include "engine/message_text.h"
#include "engine/value_ranges.h"
#include "files/platform_files.h"
#include "figures/figure_format.h"
#include "figures/figure_layout.h"

namespace {

// The most threads --threads takes.
const std::int32_t MOST_THREADS = 1024;

// The usage line first, then what the program does; CLI11 puts the description first.
class program_help : public CLI::Formatter {
  public:
    // Copies the struct but not the strings its pointers name, which must last as long as the
    // parser may print help.
    explicit program_help(const command_line_texts &texts) : texts_(texts) {}
    // Empty because make_usage already ends with the description, which would otherwise be able to
    // appear twice.
    std::string make_description(const CLI::App *) const override { return ""; }
    std::string make_usage(const CLI::App *, std::string) const override
    {
        return std::string("Usage: ") + texts_.program + " [OPTIONS] " + texts_.values + "\n\n" +
               texts_.description;
    }

  private:
    command_line_texts texts_;
};

// Only the verdict counts; the value is dropped. Reading as a double lets fractions and infinities
// pass as well as whole numbers.
bool is_number(const std::string &text)
{
    double ignored = 0;
    return number_from_text(text.c_str(), ignored);
}

// An argument that CLI11 reads as an option, unless it is a number.
bool looks_like_option(const std::string &argument)
{
    // A lone "-" is too short to be an option and so becomes a value.
    return argument.size() > 1 && argument[0] == '-' && !is_number(argument);
}

// True when argument is an option that takes the next argument as its value:
// "-o" or "--output", but not "--output=FILE" or "-oFILE".
bool takes_next_argument(const CLI::App &app, const std::string &argument)
{
    // The option is looked up in app, so every option must have been added before the arguments
    // are sorted.
    bool long_form = argument.compare(0, 2, "--") == 0;
    // "--csv=FILE" has its value after the '=', and "-oFILE" is longer than two characters: both
    // carry their value already, and the next argument is left alone.
    if (long_form ? argument.find('=') != std::string::npos : argument.size() != 2)
        return false;
    const CLI::Option *option = app.get_option_no_throw(argument);
    // An unknown option takes nothing and is left for CLI11 to report; a flag such as --help
    // expects no items.
    return option != nullptr && option->get_items_expected_min() > 0;
}

// -1 when the figure that request asks for can be drawn; otherwise 2, after
// a usage error.
int figure_request_status(const char *program, const command_line_request &request)
{
    // Called only when --plot was given, so an empty name here means an empty argument, not a
    // missing option.
    const std::string &name = request.plot_name;
    if (name.empty())
        return usage_error(program, "--plot needs a file name.");
    std::string refusal = figure_name_refusal(name);
    if (!refusal.empty())
        return usage_error(program, "--plot: " + refusal);
    return -1;
}

// True when a and b are one file that two names may not share: a character
// device, written in place, takes any number of outputs.
bool same_file(const file_identity &a, const file_identity &b)
{
    // A name that exists and one that does not cannot be the same file. Only when both are
    // character devices is the sharing allowed.
    if (a.exists != b.exists || (a.character_device && b.character_device))
        return false;
    // Files not yet made have no device or file number to compare, so their resolved paths stand
    // in.
    return a.exists ? a.device == b.device && a.number == b.number : a.path == b.path;
}

// Splits at white space of any length; a blank text gives an empty list.
std::vector<std::string> words(const char *text)
{
    std::istringstream in(text);
    std::vector<std::string> list;
    for (std::string word; in >> word;)
        list.push_back(word);
    return list;
}

} // namespace

// The terms every program's help uses, defined once for all three, before each
// program's own footer.
const char TERMS_HELP[] =
    "Terms:\n"
    "  R1      The probability that one PCR replicate of a heterozygote shows both\n"
    "          alleles (1 - R1 is its allelic dropout rate).\n"
    "  R2      The probability that one PCR replicate of a homozygote shows no\n"
    "          false allele.\n"
    "  m, n    An approach: n replicates are typed, and an allele counts as\n"
    "          present when it shows in at least m of them.\n"
    "  ms, ns  The multiple-step method: replicates are typed one after another,\n"
    "          at most ns. A heterozygote is called once each allele has shown\n"
    "          in ms replicates. A homozygote is called once a second (false)\n"
    "          allele can no longer show in ms of the ns replicates; the typing\n"
    "          stops as a wrong call once its allele can no longer show alone in\n"
    "          ms of them, or both have shown in ms. So with ns < 2 ms - 1 a\n"
    "          homozygote is called after ns - ms + 1 clean replicates, fewer\n"
    "          than ms, less reliably than P(E2) of the approach (ms, ns).\n"
    "  P(E1)   The probability that an approach calls a heterozygote correctly:\n"
    "          both alleles show in at least m of the n replicates.\n"
    "  P(E2)   The probability that an approach calls a homozygote correctly: a\n"
    "          false allele shows in at most m - 1 of the n replicates.\n"
    "\n";

void set_program_help(CLI::App &app, const command_line_texts &texts)
{
    // CLI11 keeps its own copy of the formatter through the shared pointer, so help can be printed
    // after this function has returned.
    app.formatter(std::make_shared<program_help>(texts));
    app.footer(std::string(TERMS_HELP) + texts.footer);
    app.set_help_flag("-h,--help", "Print this help and exit");
    app.set_version_flag("--version", std::string(texts.program) + " " + ORTAVIN_VERSION,
                         "Print the version and exit");
}

// CLI11 keeps references to path and width_cm and writes them during parsing, so both must outlive
// the parse.
void add_plot_options(CLI::App &app, std::string &path, double &width_cm, const std::string &help)
{
    // A CLI11 validator accepts with an empty string and refuses with any other, which is just
    // what figure_name_refusal gives back.
    app.add_option("--plot", path, help)
        ->check(CLI::Validator([](std::string &name) { return figure_name_refusal(name); }, ""))
        ->type_name("FILE");
    add_plot_width_option(app, width_cm);
}

// Gives back the option so that the caller can set more on it. As with the plot options, path is
// written only when app is parsed.
CLI::Option *add_file_option(CLI::App &app, const std::string &name, std::string &path, const std::string &help)
{
    return app.add_option(name, path, help)
        ->check(CLI::Validator(
            [](std::string &file) { return file.empty() ? std::string("the file name is empty") : std::string(); }, ""))
        ->type_name("FILE");
}

// To be called once every option has been added to app.
int parse_program_options(CLI::App &app, const char *program, int argc, char **argv)
{
    // CLI::Success derives from CLI::ParseError, so it must be caught first; the other way round,
    // --help would end as a usage error with status 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success &done) {
        app.exit(done);
        return 0;
    } catch (const CLI::ParseError &error) {
        return usage_error(program, error.what());
    }
    return -1;
}

void add_plot_width_option(CLI::App &app, double &width_cm)
{
    app.add_option("--plot-width", width_cm,
                   "The figure's printed width in cm (default 17, a double column; 8.5 for a single column)")
        ->type_name("CM")
        ->check(CLI::Validator(
            [](std::string &text) {
                // The text is only tested here and left unchanged; CLI11 then converts it into
                // width_cm. Both limits are allowed widths, and a not-a-number fails the
                // comparisons and is refused.
                double width = 0;
                bool readable = number_from_text(text.c_str(), width);
                if (readable && width >= NARROWEST_FIGURE_WIDTH_CM && width <= WIDEST_FIGURE_WIDTH_CM)
                    return std::string();
                return range_clause("plot_width") + ", not '" + text + "'";
            },
            ""));
}

// Giving back the status lets callers report and leave in one statement. The message is an
// argument of the format, not the format itself, so a '%' in a file name prints as it stands.
int usage_error(const char *program, const std::string &what)
{
    std::fprintf(stderr, "%s\nRun '%s --help' for usage.\n", failure_message(usage_failure(program, what)).c_str(),
                 program);
    return 2;
}

std::string figure_name_refusal(const std::string &name)
{
    // The ending is tested first, so a name with a wrong ending gets that message even in a build
    // that draws no figures.
    if (figure_format_of(name) == figure_format::none)
        return "'" + name + "' should end in .png, .svg or .pdf.";
    if (!figures_available())
        return NO_FIGURES_MESSAGE;
    if (!figure_format_drawn(figure_format_of(name)))
        return WINDOWS_SVG_ONLY_MESSAGE;
    return "";
}

std::string same_file_clash(const std::vector<named_file> &files)
{
    std::vector<file_identity> identities;
    identities.reserve(files.size());
    // A name not given still takes a place, which keeps identities and files in step by index.
    for (const named_file &file : files)
        identities.push_back(file.name.empty() ? file_identity{} : identify_file(file.name.c_str()));
    // Each pair is compared once, the earlier file named first in the message. Of three files the
    // order is first and second, first and third, second and third. Two inputs may be the same
    // file, since neither is written.
    for (std::size_t j = 1; j < files.size(); j++)
        for (std::size_t i = 0; i < j; i++)
            if (!files[i].name.empty() && !files[j].name.empty() && (files[i].output || files[j].output) &&
                same_file(identities[i], identities[j]))
                return std::string(files[i].option) + " and " + files[j].option + " name the same file.";
    return "";
}

int parse_command_line(int argc, const char *const argv[], const command_line_texts &texts,
                       command_line_request &request)
{
    // request keeps its defaults here, so the results go to DEFAULT_RESULTS_NAME.
    if (argc <= 1) // the dialogue, as it has always started; no parser to build
        return -1;
    CLI::App app("", texts.program);
    set_program_help(app, texts);
    app.add_option("-o,--output", request.results_name,
                   "The results file (default output.txt), emptied at start")
        ->type_name("FILE");
    CLI::Option *csv = app.add_option("--csv", request.csv_name, texts.csv_help)->type_name("FILE");
    CLI::Option *plot = app.add_option("--plot", request.plot_name, texts.plot_help)->type_name("FILE");
    add_plot_width_option(app, request.plot_width_cm);
    // The range starts at 1, so a 0 left in request.threads can only mean that the option was not
    // given. The empty description keeps the range out of the help.
    if (texts.threads_help != nullptr)
        app.add_option("--threads", request.threads, texts.threads_help)
            ->type_name("N")
            ->check(CLI::Range(1, MOST_THREADS).description(""));

    std::vector<std::string> options;
    bool after_marker = false;
    // Sorts the arguments into values and options: "--csv t.csv -1 2" gives the options "--csv",
    // "t.csv" and the values "-1", "2".
    for (int i = 1; i < argc; i++) {
        std::string argument = argv[i];
        // Only the first "--" is dropped as the marker; a later one is a value like everything
        // after it.
        if (!after_marker && argument == "--")
            after_marker = true;
        else if (after_marker || !looks_like_option(argument))
            request.values.push_back(argument);
        else {
            options.push_back(argument);
            // The option's argument must go along with it, or the 4 of "--threads 4" would land
            // among the values. An option that ends the line goes alone, and CLI11 reports what it
            // lacks.
            if (takes_next_argument(app, argument) && i + 1 < argc)
                options.emplace_back(argv[++i]);
        }
    }
    try {
        // CLI11's parse of a vector takes the arguments from its back, so they are handed over
        // last to first.
        std::vector<std::string> reversed(options.rbegin(), options.rend());
        app.parse(reversed);
    } catch (const CLI::Success &done) {
        return app.exit(done);
    } catch (const CLI::ParseError &error) {
        return usage_error(texts.program, error.what());
    }
    // The counts tell an option given with an empty name from one not given; both leave the name
    // empty.
    request.csv_requested = csv->count() > 0;
    request.plot_requested = plot->count() > 0;
    // The default name is not empty, so this is reached only when an empty name was given.
    if (request.results_name.empty())
        return usage_error(texts.program, "-o/--output needs a file name.");
    if (request.csv_requested && request.csv_name.empty())
        return usage_error(texts.program, "--csv needs a file name.");
    // An output not asked for is passed with an empty name, which same_file_clash passes over. The
    // results file is always among them, so its default name can clash too.
    std::string clash = same_file_clash({{"--plot", request.plot_requested ? request.plot_name : "", true},
                                         {"--csv", request.csv_requested ? request.csv_name : "", true},
                                         {"--output", request.results_name, true}});
    if (!clash.empty())
        return usage_error(texts.program, clash);
    if (request.plot_requested)
        return figure_request_status(texts.program, request);
    return -1;
}

// To be checked before any value is read: argument_value_error relies on its index being within
// the names, and read_argument_values reads no text once this has given an error.
std::string argument_count_error(const argument_values &expected, std::size_t values, std::size_t count)
{
    if (count == values)
        return "";
    std::ostringstream what;
    what << expected.subject << " takes " << values << " values (" << expected.names << "), not " << count << ".";
    return what.str();
}

namespace {

// The value's error, in the words of its type.
template <typename Value>
std::string typed_value_error(const argument_values &expected, std::size_t index, const std::string &text,
                              Value &value, const char *type)
{
    // The type of value selects the overload of number_from_text, and with it the rules the text
    // must meet.
    if (number_from_text(text.c_str(), value))
        return "";
    // names must hold a word for each index: with the names "R1 R2", index 1 puts "R2" at the
    // start of the message.
    return words(expected.names)[index] + " should be " + type + ", not '" + message_text(text) + "'.";
}

} // namespace

// The three overloads let read_argument_values pick the wording from each variable's type; both
// integer widths are called a whole number.
std::string argument_value_error(const argument_values &expected, std::size_t index, const std::string &text,
                                 std::int32_t &value)
{
    return typed_value_error(expected, index, text, value, "a whole number");
}

std::string argument_value_error(const argument_values &expected, std::size_t index, const std::string &text,
                                 std::int64_t &value)
{
    return typed_value_error(expected, index, text, value, "a whole number");
}

std::string argument_value_error(const argument_values &expected, std::size_t index, const std::string &text,
                                 double &value)
{
    return typed_value_error(expected, index, text, value, "a number");
}
