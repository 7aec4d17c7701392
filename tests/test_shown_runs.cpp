// Every run that a Markdown page shows, run as a user would, and what it
// prints compared with what the page shows beside it.
//
// A shown run is a code block (indented or fenced) whose first line starts
// with "$ ": the rest of that line, and the lines after it that a trailing
// backslash continues, is a command for /bin/sh; the lines that follow, up to
// the next "$ " line or the end of the block, are what it prints on standard
// output, byte for byte. A line that is "..." alone stands for any lines (none
// too). A block may hold several commands. The commands of a page run one
// after another, as a reader of the page would run them, in one fresh
// directory that holds the pages' example files under docs/ and the build
// under build/, with the build's programs first on the PATH (so a run may
// read what one above it wrote). Each command must end with status 0. A block
// right after the line "<!-- not compared: REASON -->" is run but its output
// is not compared.
//
// A figure the page shows (![...](PATH)) whose file name a run above it wrote
// in the directory is that file, byte for byte.
//
// Usage: shown_runs SOURCE_DIRECTORY BUILD_DIRECTORY PROGRAM_DIRECTORIES PAGE...
// (PROGRAM_DIRECTORIES separated by ':'; each PAGE relative to the source).
// Each run that differs is told with the page's line; the status is 1 if any.
#include "tests/program_run.h"
#include "tests/scratch_directory.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct shown_command {
    int line = 0;                     // the page's line of its "$ "
    int printed_line = 0;             // the page's line of the first line it prints
    std::string command;              // for /bin/sh
    std::vector<std::string> printed; // the lines the page shows it printing
};

struct shown_figure {
    int line = 0;
    std::string path; // as the page names it, from the page's folder
};

struct shown_run {
    bool compared = true;
    std::vector<shown_command> commands;
    std::vector<shown_figure> figures_after; // up to the next run
};

const std::string PROMPT = "$ ";
const std::string ELISION = "...";
const std::string NOT_COMPARED = "<!-- not compared:";

std::vector<std::string> page_lines(const fs::path &page)
{
    std::ifstream in(page, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool starts_with(const std::string &text, const std::string &start)
{
    return text.compare(0, start.size(), start) == 0;
}

size_t indent_of(const std::string &line)
{
    size_t spaces = line.find_first_not_of(' ');
    return spaces == std::string::npos ? line.size() : spaces;
}

bool is_blank(const std::string &line)
{
    return line.find_first_not_of(" \t") == std::string::npos;
}

bool is_fence(const std::string &line)
{
    size_t start = indent_of(line);
    return line.compare(start, 3, "```") == 0 || line.compare(start, 3, "~~~") == 0;
}

// The block's lines with its indent removed, from its first line on: to the
// closing fence in a fenced block; else while lines keep the indent, blank
// lines inside it included, trailing blank ones not.
std::vector<std::string> block_from(const std::vector<std::string> &lines, size_t first, size_t indent,
                                    bool fenced)
{
    std::vector<std::string> block;
    for (size_t at = first; at < lines.size(); at++) {
        const std::string &line = lines[at];
        if (fenced && is_fence(line))
            break;
        if (!fenced && !is_blank(line) && indent_of(line) < indent)
            break;
        block.push_back(line.size() > indent ? line.substr(indent) : std::string());
    }
    if (!fenced)
        while (!block.empty() && is_blank(block.back()))
            block.pop_back();
    return block;
}

bool marked_not_compared(const std::vector<std::string> &lines, size_t block_start)
{
    for (size_t at = block_start; at-- > 0;) {
        if (is_blank(lines[at]))
            continue;
        return starts_with(lines[at].substr(indent_of(lines[at])), NOT_COMPARED);
    }
    return false;
}

// The commands of a block and what each prints; first_line is the page's
// line number of the block's first line.
shown_run run_of_block(const std::vector<std::string> &block, int first_line, bool compared)
{
    shown_run run;
    run.compared = compared;
    for (size_t at = 0; at < block.size(); at++) {
        const std::string &line = block[at];
        if (!starts_with(line, PROMPT)) {
            run.commands.back().printed.push_back(line);
            continue;
        }
        shown_command command;
        command.line = first_line + static_cast<int>(at);
        command.command = line.substr(PROMPT.size());
        while (!command.command.empty() && command.command.back() == '\\' && at + 1 < block.size())
            command.command += "\n" + block[++at];
        command.printed_line = first_line + static_cast<int>(at) + 1;
        run.commands.push_back(command);
    }
    return run;
}

// What a page shows: its runs in order, and the lines that start with "$ "
// inside a block that does not (a run that would go unchecked).
struct page_runs {
    std::vector<shown_run> runs;
    std::vector<int> stray_prompts;
};

// The figures a line of text shows, "![text](path)".
std::vector<std::string> figures_in(const std::string &line)
{
    std::vector<std::string> paths;
    for (size_t at = line.find("!["); at != std::string::npos; at = line.find("![", at + 2)) {
        size_t open = line.find("](", at);
        size_t close = open == std::string::npos ? open : line.find(')', open);
        if (close != std::string::npos)
            paths.push_back(line.substr(open + 2, close - open - 2));
    }
    return paths;
}

page_runs shown_runs(const std::vector<std::string> &lines)
{
    page_runs page;
    for (size_t at = 0; at < lines.size(); at++) {
        const std::string &line = lines[at];
        size_t indent = indent_of(line);
        bool fenced = is_fence(line);
        bool indented = indent >= 4 && at > 0 && is_blank(lines[at - 1]);
        if (!fenced && !indented) {
            if (!page.runs.empty())
                for (const std::string &path : figures_in(line))
                    page.runs.back().figures_after.push_back({static_cast<int>(at) + 1, path});
            continue;
        }
        size_t first = fenced ? at + 1 : at;
        std::vector<std::string> block = block_from(lines, first, indent, fenced);
        if (!block.empty() && starts_with(block.front(), PROMPT))
            page.runs.push_back(run_of_block(block, static_cast<int>(first) + 1, !marked_not_compared(lines, at)));
        else
            for (size_t line_in_block = 0; line_in_block < block.size(); line_in_block++)
                if (starts_with(block[line_in_block], PROMPT))
                    page.stray_prompts.push_back(static_cast<int>(first + line_in_block) + 1);
        at = first + block.size() - (fenced ? 0 : 1);
    }
    return page;
}

std::vector<std::string> printed_lines(const std::string &console)
{
    std::vector<std::string> lines;
    std::istringstream in(console);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Whether printed matches shown, each "..." of shown standing for any lines.
bool matches(const std::vector<std::string> &shown, size_t s, const std::vector<std::string> &printed, size_t p)
{
    if (s == shown.size())
        return p == printed.size();
    if (shown[s] == ELISION) {
        for (size_t skip = p; skip <= printed.size(); skip++)
            if (matches(shown, s + 1, printed, skip))
                return true;
        return false;
    }
    return p < printed.size() && printed[p] == shown[s] && matches(shown, s + 1, printed, p + 1);
}

// The index of the first shown line that printed does not have, where the
// two differ before any "..."; npos where they do not.
size_t first_difference(const std::vector<std::string> &shown, const std::vector<std::string> &printed)
{
    for (size_t at = 0; at <= shown.size(); at++) {
        if (at == shown.size())
            return at == printed.size() ? std::string::npos : at;
        if (shown[at] == ELISION)
            return std::string::npos;
        if (at == printed.size() || shown[at] != printed[at])
            return at;
    }
    return std::string::npos;
}

std::string shell_quoted(const std::string &text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The directory a shown run starts in: the pages' example files (every file
// of docs/ that is not a page or a figure) under docs/, and the build.
void prepare_directory(const fs::path &directory, const fs::path &source, const fs::path &build)
{
    fs::create_directory(directory / "docs");
    for (const fs::directory_entry &entry : fs::directory_iterator(source / "docs")) {
        std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && extension != ".md" && extension != ".png")
            fs::copy_file(entry.path(), directory / "docs" / entry.path().filename());
    }
    fs::create_directory_symlink(build, directory / "build");
}

std::string file_bytes_of(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Whether each figure shown after run that a run wrote is the file written;
// tells each that is not, and keeps the one drawn in kept for a look.
bool figures_hold(const shown_run &run, const std::string &page, const fs::path &page_folder,
                  const fs::path &directory, const fs::path &kept)
{
    bool all = true;
    for (const shown_figure &figure : run.figures_after) {
        fs::path written = directory / fs::path(figure.path).filename();
        if (!fs::is_regular_file(written))
            continue;
        if (file_bytes_of(written) != file_bytes_of(page_folder / figure.path)) {
            fs::create_directories(kept);
            fs::copy_file(written, kept / written.filename(), fs::copy_options::overwrite_existing);
            std::cout << page << ":" << figure.line << ": the figure " << figure.path << " is not the "
                      << written.filename().string() << " the runs above it draw, kept as "
                      << (kept / written.filename()).string() << "\n\n";
            all = false;
        }
    }
    return all;
}

std::string joined(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += "    " + line + "\n";
    return text;
}

// Runs each command of run in directory; tells the first difference; whether
// there was none.
bool holds(const shown_run &run, const std::string &page, const fs::path &directory,
           const std::string &program_path)
{
    for (const shown_command &command : run.commands) {
        std::string script = "PATH=" + shell_quoted(program_path) + ":\"$PATH\"; export PATH\n" + command.command;
        program_run result = run_program_in(directory.string(), "/bin/sh", "", 120, {}, 0, {"-c", script});
        std::string where = page + ":" + std::to_string(command.line) + ": $ " + command.command + "\n";
        if (result.status != 0) {
            std::cout << where << "  ended with status " << result.status << ", saying:\n"
                      << result.errors << "\n";
            return false;
        }
        std::vector<std::string> printed = printed_lines(result.console);
        if (run.compared && !matches(command.printed, 0, printed, 0)) {
            size_t difference = first_difference(command.printed, printed);
            if (difference != std::string::npos)
                where += "  first differs at line " +
                         std::to_string(command.printed_line + static_cast<int>(difference)) + "\n";
            std::cout << where << "  the page shows:\n"
                      << joined(command.printed) << "  it printed:\n"
                      << joined(printed) << "\n";
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 5) {
        std::cerr << "usage: shown_runs SOURCE_DIRECTORY BUILD_DIRECTORY PROGRAM_DIRECTORIES PAGE...\n";
        return 2;
    }
    fs::path source = argv[1], build = argv[2];
    std::string program_path = argv[3];
    int runs = 0, wrong = 0;
    for (int page = 4; page < argc; page++) {
        scratch_directory directory;
        prepare_directory(directory.path, source, build);
        page_runs shown = shown_runs(page_lines(source / argv[page]));
        for (const shown_run &run : shown.runs) {
            runs++;
            if (!holds(run, argv[page], directory.path, program_path) ||
                !figures_hold(run, argv[page], (source / argv[page]).parent_path(), directory.path,
                              build / "shown_runs"))
                wrong++;
        }
        for (int line : shown.stray_prompts) {
            std::cout << argv[page] << ":" << line
                      << ": a command inside a block that does not start with one; start a block there\n";
            wrong++;
        }
    }
    std::cout << runs << " shown runs, " << wrong << " that do not print what the page shows\n";
    return wrong == 0 ? 0 : 1;
}
