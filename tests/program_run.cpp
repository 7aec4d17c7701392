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
    return run_program_with_arguments(binary, {}, input, prepare, timeout_seconds);
}

program_run run_program_with_arguments(const std::string &binary, const std::vector<std::string> &arguments,
                                       const std::string &input,
                                       const std::function<void(const std::string &directory)> &prepare,
                                       int timeout_seconds)
{
    std::vector<char *> argv = {const_cast<char *>(binary.c_str())};
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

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
        execv(binary.c_str(), argv.data());
        _exit(127);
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
    run.console = read_file(base / "console");
    run.errors = read_file(base / "errors");
    fs::path results = work / "output.txt";
    std::error_code ignored;
    run.results_exist = fs::is_regular_file(results, ignored);
    if (run.results_exist)
        run.results = read_file(results);
    for (const fs::directory_entry &entry : fs::directory_iterator(work, ignored))
        if (entry.is_regular_file(ignored))
            run.files[entry.path().filename().string()] = read_file(entry.path());
    fs::remove_all(base, ignored);
    return run;
}
