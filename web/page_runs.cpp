// A run for the page goes through the programs' own runs from arguments, with
// the results file, the CSV tables and standard error each an in-memory file
// of the module, read back whole once the run has ended: the page shows the
// very bytes the programs write. Standard output, the console's copy of the
// report, goes to /dev/null.
#include "web/page_runs.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "calculator/command_line_run.h"
#include "engine/grid_walk.h"
#include "pilot/pilot_run.h"
#include "call/call_run.h"
#include "match/match_run.h"
#include "plan/plan_run.h"
#include "scan/scan_run.h"

namespace {

const char RESULTS_FILE[] = "/tmp/output.txt";
const char TABLE_FILE[] = "/tmp/table.csv";
const char GENOTYPES_FILE[] = "/tmp/genotypes.csv";
const char NEXT_ROUND_FILE[] = "/tmp/next.csv";
const char MESSAGES_FILE[] = "/tmp/messages.txt";

// The whole file, or nothing when there is none; it is removed.
std::string take_file(const char *name)
{
    std::ifstream file(name, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    file.close();
    std::remove(name);
    return text;
}

// Points descriptor at the file name (created or emptied), or /dev/null.
void redirect(int descriptor, const char *name)
{
    int opened = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (opened < 0)
        return;
    dup2(opened, descriptor);
    close(opened);
}

// Makes the run with standard error caught, and gives back what it wrote.
page_run run_with_files(const std::function<int()> &run)
{
    std::fflush(stdout);
    std::fflush(stderr);
    redirect(STDOUT_FILENO, "/dev/null");
    redirect(STDERR_FILENO, MESSAGES_FILE);
    page_run result;
    result.status = run();
    std::fflush(stdout);
    std::fflush(stderr);
    redirect(STDERR_FILENO, "/dev/null");
    result.message = take_file(MESSAGES_FILE);
    result.report = take_file(RESULTS_FILE);
    result.table = take_file(TABLE_FILE);
    result.genotypes = take_file(GENOTYPES_FILE);
    result.next_round = take_file(NEXT_ROUND_FILE);
    return result;
}

// The command line of a run from values, its report and CSV table in the files above.
command_line_request command_from_values(const std::vector<std::string> &values)
{
    command_line_request command;
    command.results_name = RESULTS_FILE;
    command.csv_requested = true;
    command.csv_name = TABLE_FILE;
    command.values = values;
    command.threads = 1; // the module has no threads but its own
    return command;
}

// A number as JSON takes it, the same double read back.
std::string json_number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// A text as a JSON string.
std::string json_text(const std::string &text)
{
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

std::string json_counts(const std::vector<int> &counts)
{
    std::string json = "[";
    for (std::size_t k = 0; k < counts.size(); k++)
        json += (k ? "," : "") + std::to_string(counts[k]);
    return json + "]";
}

std::string call_figure_json(const call_figure_data &figure)
{
    std::string json = "{\"loci\":[";
    for (std::size_t l = 0; l < figure.loci.size(); l++) {
        const call_locus_rounds &locus = figure.loci[l];
        json += (l ? ",{\"name\":" : "{\"name\":") + json_text(locus.name) +
                ",\"confirmed\":" + json_counts(locus.confirmed) + ",\"pending\":" + json_counts(locus.pending) +
                ",\"failed\":" + json_counts(locus.failed) + "}";
    }
    return json + "],\"posteriors\":" + std::to_string(figure.posteriors.size()) +
           ",\"classes\":" + json_counts(posterior_classes(figure.posteriors)) + "}";
}

std::string json_numbers(const std::vector<double> &values)
{
    std::string json = "[";
    for (std::size_t k = 0; k < values.size(); k++)
        json += (k ? "," : "") + json_number(values[k]);
    return json + "]";
}

std::string match_figure_json(const match_figure_data &figure)
{
    std::string json = "{\"samples\":" + std::to_string(figure.samples) +
                       ",\"pi\":" + json_numbers(figure.cumulative_pi) +
                       ",\"piSib\":" + json_numbers(figure.cumulative_pi_sib) + ",\"mismatches\":[";
    for (std::size_t k = 0; k < figure.mismatches.size(); k++)
        json += (k ? "," : "") + std::to_string(figure.mismatches[k]);
    return json + "]}";
}

std::string plan_figure_json(const plan_figure_data &figure)
{
    std::string json = "{\"loci\":" + std::to_string(figure.loci) + ",\"level\":" + json_number(figure.level) +
                       ",\"cost\":" + json_number(figure.cost) + ",\"assurance\":" + json_number(figure.assurance) +
                       ",\"planned\":" + (figure.planned ? "true" : "false") + ",\"costs\":[";
    for (std::size_t i = 0; i < figure.costs.size(); i++)
        json += (i ? ",[" : "[") + json_number(figure.costs[i].level) + "," + json_number(figure.costs[i].cost) + "]";
    return json + "],\"wrong\":" + json_numbers(figure.wrong_loci) + "}";
}

page_run no_values(const std::string &message)
{
    page_run none;
    none.status = 2;
    none.message = message;
    return none;
}

// A program's command line, its own options (its results file and tables)
// then the page's arguments, run in the page's folder, so that the files the
// arguments name are found and the report names them as given.
page_run run_in_page_folder(const std::function<int(int, char **)> &command_line_run, std::vector<std::string> texts,
                            const std::vector<std::string> &arguments)
{
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (std::string &text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    mkdir(PILOT_FOLDER, 0700); // there already when the page has put files in it
    if (chdir(PILOT_FOLDER) != 0)
        return no_values(texts[0] + ": the folder of the page's files is missing.\n");
    page_run result =
        run_with_files([&] { return command_line_run(int(argv.size()) - 1, argv.data()); });
    chdir("/");
    return result;
}

// A program's run in the page's folder whose figure's numbers, given to
// its watch, come back as JSON with its files.
template <typename figure_data>
page_run run_with_figure(int (*command_line_run)(int, char **, const std::function<void(const figure_data &)> &),
                         std::string (*as_json)(const figure_data &), std::vector<std::string> texts,
                         const std::vector<std::string> &arguments)
{
    std::string figure;
    const std::function<void(const figure_data &)> watch = [&](const figure_data &values) { figure = as_json(values); };
    page_run result = run_in_page_folder(
        [&](int argc, char **argv) { return command_line_run(argc, argv, watch); }, std::move(texts), arguments);
    result.figure = figure;
    return result;
}

} // namespace

page_run run_calculator_function(const std::vector<std::string> &values)
{
    if (values.empty()) // the program would show its menu
        return no_values("ortavin: no function was given: choose 1 to 6.\n");
    const command_line_request command = command_from_values(values);
    return run_with_files([&command] { return run_from_arguments(command); });
}

page_run run_scan_values(const std::vector<std::string> &values, const scan_progress &progress)
{
    if (values.empty()) // the program would ask for them at the console
        return no_values("ortavin_scan: The scan takes 5 values (R1_max R1_min R2_max R2_min step), not 0.\n");
    std::int64_t total = 0;
    std::int64_t done = 0;
    std::int64_t told = 0;
    std::int64_t every = 1;
    scan_watch watch;
    watch.started = [&](const scan_parameters &parameters) {
        total = grid_point_count(parameters);
        every = total / 100 > 0 ? total / 100 : 1;
        progress(0, total);
    };
    watch.rows_written = [&](std::int64_t rows) {
        done += rows;
        if (done - told >= every || done == total) {
            told = done;
            progress(done, total);
        }
    };
    const command_line_request command = command_from_values(values);
    return run_with_files([&] { return run_scan(command, watch); });
}

page_run run_pilot_arguments(const std::vector<std::string> &arguments)
{
    return run_in_page_folder(run_pilot_command_line, {"ortavin_pilot", "--output", RESULTS_FILE, "--csv", TABLE_FILE,
                                                       "--genotypes", GENOTYPES_FILE},
                              arguments);
}

page_run run_plan_arguments(const std::vector<std::string> &arguments)
{
    return run_with_figure(run_plan_command_line, plan_figure_json,
                           {"ortavin_plan", "--output", RESULTS_FILE, "--csv", TABLE_FILE}, arguments);
}

page_run run_call_arguments(const std::vector<std::string> &arguments)
{
    return run_with_figure(run_call_command_line, call_figure_json,
                           {"ortavin_call", "--output", RESULTS_FILE, "--csv", TABLE_FILE, "--genotypes",
                            GENOTYPES_FILE, "--next", NEXT_ROUND_FILE},
                           arguments);
}

page_run run_match_arguments(const std::vector<std::string> &arguments)
{
    return run_with_figure(run_match_command_line, match_figure_json,
                           {"ortavin_match", "--output", RESULTS_FILE, "--csv", TABLE_FILE}, arguments);
}
