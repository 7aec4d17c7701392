// The command line both programs share: -h/--help, --version, -o/--output FILE,
// --csv FILE, --plot FILE, --plot-width CM, --threads N where a program has it, and values,
// read by the console's rules. With no values a program runs its interactive
// dialogue; with values, one run from them.
#ifndef ORTAVIN_PROGRAM_COMMAND_LINE_H
#define ORTAVIN_PROGRAM_COMMAND_LINE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "figures/figure_layout.h"
#include "program/program_resources.h"

namespace CLI {
class App;
class Option;
}

// What the arguments ask a program to do.
struct command_line_request {
    std::string results_name = DEFAULT_RESULTS_NAME;
    bool csv_requested = false;
    std::string csv_name;
    bool plot_requested = false;
    std::string plot_name; // its extension names the figure's format
    std::vector<std::string> values; // in the order given; none: the interactive dialogue
    std::int32_t threads = 0;        // --threads N, for a program that has it; 0: not given
    double plot_width_cm = DEFAULT_FIGURE_WIDTH_CM; // --plot-width CM: the figure's printed width
};

// What a program says of itself in its help.
struct command_line_texts {
    const char *program;     // its name, as in "Run 'ortavin --help' for usage."
    const char *values;      // the values in the usage line, "[FUNCTION VALUE...]"
    const char *description; // what it does, after the usage line
    const char *csv_help;    // what --csv writes
    const char *plot_help;   // what --plot draws
    const char *footer;      // after the options: the values in detail, examples
    const char *threads_help = nullptr; // what --threads does; nullptr: no such option
};

// Gives app the help and version every program has: the usage line ("Usage:
// PROGRAM [OPTIONS] VALUES") and the description first, then the options and
// the footer; -h/--help, and --version answering "PROGRAM X.Y.Z", the version of
// the project. For a program whose options are its own (ortavin_pilot).
void set_program_help(CLI::App &app, const command_line_texts &texts);

// Adds --plot-width CM, the printed width of a figure (5 to 60 cm; 17, a
// journal's double column, when not given; 8.5 for a single column).
void add_plot_width_option(CLI::App &app, double &width_cm);

// Adds --plot FILE, with help saying what it draws, refused as
// figure_name_refusal says, and --plot-width CM. For a program whose options
// are its own (ortavin_pilot, ortavin_plan).
void add_plot_options(CLI::App &app, std::string &path, double &width_cm, const std::string &help);

// Adds the option name (or a positional value) that takes a file name into
// path, shown as FILE, refused when empty ("the file name is empty"). For a
// program whose options are its own (ortavin_pilot, ortavin_plan).
CLI::Option *add_file_option(CLI::App &app, const std::string &name, std::string &path, const std::string &help);

// Parses the arguments into app: -1 when the program is to run as they say,
// otherwise the status to end with at once: 0 after --help or --version (on
// standard output), 2 after a usage error (usage_error). For a program whose
// options are its own.
int parse_program_options(CLI::App &app, const char *program, int argc, char **argv);

// Reads the arguments into request. An argument that is a number by the
// console's rules ("-1", "-0", "-inf", "-.5") is a value, never an option; so
// is every argument that does not begin with '-', and every one after "--".
// Options may stand anywhere. A figure asked for with --plot is refused as a
// usage error when its name ends in no figure format, and when this build
// draws no figures (NO_FIGURES_MESSAGE). Gives back -1 when the program is to
// run as request says, otherwise the status to end with at once: 0 after
// --help or --version (on standard output), 2 after a usage error (on
// standard error).
int parse_command_line(int argc, const char *const argv[], const command_line_texts &texts,
                       command_line_request &request);

// One file that a program reads or writes, as its command line names it.
struct named_file {
    const char *option; // how the help names it: "--csv", "REPLICATES"
    std::string name;   // empty when not given
    bool output;        // written by the program
};

// The usage error for the first two files in files, one of them at least an
// output, that are one file ("--csv and --output name the same file."), or ""
// when there are none. Names are compared as what they stand for, not as text:
// an existing file by its device and file number, a name not yet made by its
// folder (its links resolved) and the name in it. A character device
// (/dev/null) may be named any number of times.
std::string same_file_clash(const std::vector<named_file> &files);

// A usage error: "PROGRAM: what" and "Run 'PROGRAM --help' for usage." on
// standard error; gives back 2, the status to end with.
int usage_error(const char *program, const std::string &what);

// Why a figure cannot be drawn into the file name, in the words every program
// gives after "--plot: ": "'NAME' should end in .png, .svg or .pdf." or, in a
// build without figures, NO_FIGURES_MESSAGE; in one that draws SVG alone
// (Windows), WINDOWS_SVG_ONLY_MESSAGE for a PNG or PDF; "" when it can.
std::string figure_name_refusal(const std::string &name);

// The values a run takes: who takes them ("Function 2") and their names,
// separated by blanks, as the help shows them.
struct argument_values {
    const char *subject;
    const char *names;
};

// What is wrong, for a usage error, with count texts for values that take
// expected: "SUBJECT takes N values (NAMES), not COUNT."; empty when they match.
std::string argument_count_error(const argument_values &expected, std::size_t values, std::size_t count);

// What is wrong with text as the value at position index of expected, read by
// the rules of its type (number_from_text): "NAME should be a whole number,
// not 'TEXT'." or "NAME should be a number, not 'TEXT'."; empty when it is
// read into value.
std::string argument_value_error(const argument_values &expected, std::size_t index, const std::string &text,
                                 std::int32_t &value);
std::string argument_value_error(const argument_values &expected, std::size_t index, const std::string &text,
                                 std::int64_t &value);
std::string argument_value_error(const argument_values &expected, std::size_t index, const std::string &text,
                                 double &value);

// Reads texts as the values that expected describes, into values in order,
// each by the rules of its type. Gives back what is wrong, for a usage error:
// the number of values, or the first that is not a number of its type; empty
// when every value has been read.
template <typename... Values>
std::string read_argument_values(const std::vector<std::string> &texts, const argument_values &expected,
                                 Values &...values)
{
    std::string what = argument_count_error(expected, sizeof...(Values), texts.size());
    std::size_t index = 0;
    ((what = what.empty() ? argument_value_error(expected, index, texts[index], values) : what, index++), ...);
    return what;
}

#endif
