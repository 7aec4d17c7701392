/*
 * Runs a program to its end and gathers its exit status, output and files into a program_run.
 * run_program makes a fresh directory, lets prepare fill it and leaves the run to run_program_in;
 * the memory search and run_with_files build on run_program. By default the streams are files, so
 * a long output cannot fill a pipe and stall the program while nobody reads.
 */
#include "tests/program_run.h"

#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

// A collected stream is a file beside the working directory; the others stay as chosen.
static stream_target collected(const stream_target &target, const fs::path &file)
{
    return target.kind == stream_target::PIPE ? file_stream(file.string()) : target;
}

program_run run_program_in(const std::string &directory, const std::string &binary, const std::string &input,
                           int timeout_seconds, const program_streams &streams, long address_space_limit_kib,
                           const std::vector<std::string> &arguments)
{
    // The stream files live apart from directory, so they do not turn up among the files collected
    // from it.
    fs::path base = make_test_directory();
    // The temporary stream is closed at the end of this statement, so the input is complete on
    // disk before the program starts.
    std::ofstream(base / "input", std::ios::binary) << input;
    started_program program =
        start_program(binary, directory, file_stream((base / "input").string()),
                      collected(streams.console, base / "console"), collected(streams.errors, base / "errors"),
                      false, address_space_limit_kib, arguments);
    int wait_status = wait_for_program(program, timeout_seconds * 1000);

    program_run run;
    // A timeout and a death by signal both leave status at -1.
    if (wait_status != -1 && WIFEXITED(wait_status))
        run.status = WEXITSTATUS(wait_status);
    // When the caller sent the console elsewhere or closed it, this file does not exist and the
    // text is empty.
    run.console = file_content((base / "console").string());
    run.errors = file_content((base / "errors").string());
    fs::path results = fs::path(directory) / "output.txt";
    std::error_code ignored;
    run.results_exist = fs::is_regular_file(results, ignored);
    if (run.results_exist)
        run.results_bytes = file_bytes(results.string());
    run.results = as_written_here(run.results_bytes);
    // Takes the top level only, and includes output.txt and whatever was there before the run.
    for (const fs::directory_entry &entry : fs::directory_iterator(directory, ignored))
        if (entry.is_regular_file(ignored))
            run.files[entry.path().filename().string()] = file_content(entry.path().string());
    fs::remove_all(base, ignored);
    return run;
}

program_run run_program(const std::string &binary, const std::string &input,
                        const std::function<void(const std::string &directory)> &prepare,
                        int timeout_seconds, const program_streams &streams, long address_space_limit_kib,
                        const std::vector<std::string> &arguments)
{
    fs::path base = make_test_directory();
    fs::path work = base / "work";
    fs::create_directory(work);
    if (prepare)
        prepare(work.string());
    program_run run =
        run_program_in(work.string(), binary, input, timeout_seconds, streams, address_space_limit_kib, arguments);
    std::error_code ignored;
    fs::remove_all(base, ignored);
    return run;
}

long least_address_space_kib(const std::string &binary, const std::string &input,
                             const std::vector<std::string> &arguments,
                             const std::function<void(const std::string &directory)> &prepare)
{
    // Bisection between a limit taken as enough and one taken as too little, neither of them
    // tried. The first middle is 2097664 KiB, and 16 runs bring the gap down to 64 or less.
    long enough = 4L << 20, too_little = 1024;
    while (enough - too_little > 64) {
        long middle = (enough + too_little) / 2;
        // Any other ending, a timeout included, counts as too little memory. Each try gets a fresh
        // directory, so prepare runs every time.
        if (run_program(binary, input, prepare, 30, {}, middle, arguments).status == 0)
            enough = middle;
        else
            too_little = middle;
    }
    return enough;
}

program_run run_with_files(const std::string &binary, const std::vector<std::string> &arguments,
                           const file_set &files)
{
    auto write_files = [&](const std::string &directory) {
        // No subdirectories are made, so the names must be plain file names.
        for (const auto &file : files)
            std::ofstream(directory + "/" + file.first, std::ios::binary) << file.second;
    };
    return run_program(binary, "", write_files, 60, {}, 0, arguments);
}

std::string program_name(const std::string &binary)
{
    return std::filesystem::path(binary).stem().string();
}

std::string said_by(const std::string &binary, const std::string &lines)
{
    const std::string prefix = program_name(binary) + ": ";
    std::string said;
    std::size_t start = 0;
    while (start < lines.size()) {
        std::size_t end = lines.find('\n', start);
        // The newline stays with its line: "x\ny" becomes "P: x\nP: y" for a program P, and an
        // empty text stays empty.
        end = end == std::string::npos ? lines.size() : end + 1;
        said += prefix + lines.substr(start, end - start);
        start = end;
    }
    return said;
}
