#include "tests/program_run.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "programs_under_test.h"

namespace fs = std::filesystem;

static std::string read_file(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

program_run run_program(const std::string &binary, const std::string &input,
                        const std::function<void(const std::string &directory)> &prepare,
                        int timeout_seconds)
{
    std::string base_template = (fs::temp_directory_path() / "ortavin-test-XXXXXX").string();
    fs::path base = mkdtemp(base_template.data());
    fs::path work = base / "work";
    fs::create_directory(work);
    std::ofstream(base / "input", std::ios::binary) << input;
    if (prepare)
        prepare(work.string());

    pid_t child = fork();
    if (child == 0) {
        if (chdir(work.c_str()) != 0)
            _exit(127);
        int in = open((base / "input").c_str(), O_RDONLY);
        int out = open((base / "console").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open((base / "errors").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        exec_program(binary);
    }

    program_run run;
    int wait_status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    while (waitpid(child, &wait_status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &wait_status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFEXITED(wait_status))
        run.status = WEXITSTATUS(wait_status);
    run.console = as_written_here(read_file(base / "console"));
    run.errors = as_written_here(read_file(base / "errors"));
    fs::path results = work / "output.txt";
    std::error_code ignored;
    run.results_exist = fs::is_regular_file(results, ignored);
    if (run.results_exist)
        run.results_bytes = read_file(results);
    run.results = as_written_here(run.results_bytes);
    fs::remove_all(base, ignored);
    return run;
}

void exec_program(const std::string &binary)
{
    std::vector<char *> arguments;
    for (const char *const *word = RUNNER_WORDS; *word != nullptr; word++)
        arguments.push_back(const_cast<char *>(*word));
    std::string program = binary;
    arguments.push_back(program.data());
    arguments.push_back(nullptr);
    execv(arguments[0], arguments.data());
    _exit(127);
}

bool testing_windows_programs()
{
    return WINDOWS_PROGRAMS;
}

std::string as_written_here(const std::string &text)
{
    if (!testing_windows_programs())
        return text;
    std::string converted;
    converted.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); i++) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            converted += text[i];
    }
    return converted;
}
