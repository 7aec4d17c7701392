// Writing scan rows to the results file and to a console that is not a
// terminal: held and written out in whole-line batches, as the programs do,
// against the former way, a flush of both streams after every row (two system
// calls per row). Both write the same rows to a file and to /dev/null. First
// the writing alone, of rows formatted beforehand; then whole results_log
// calls, whose formatting of four numbers costs the same either way.
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/bench_timing.h"
#include "console/console_output.h"
#include "files/results_file.h"
#include "console/results_log.h"

namespace {

const int ROWS = 200000;
const char ROW_FORMAT[] = "%0.5lf\t%0.5lf\t%0.5lf\t%0.5lf\t%ld\t%ld\n";

double row_r1(int row)
{
    return 1 - row * 1e-4;
}

void format_row(char *row, std::size_t size, int r)
{
    std::snprintf(row, size, ROW_FORMAT, row_r1(r), 0.5, 3.29779, 3.15604, 5L, 3L);
}

// The former way: each row given to both streams, and both flushed.
void rows_flushed_each(std::FILE *results, std::FILE *console, const std::vector<std::string> *formatted)
{
    char row[128];
    for (int r = 0; r < ROWS; r++) {
        const char *text = row;
        if (formatted != nullptr)
            text = (*formatted)[r].c_str();
        else
            format_row(row, sizeof row, r);
        std::fputs(text, results);
        std::fputs(text, console);
        std::fflush(results);
        std::fflush(console);
    }
}

void rows_held(const std::vector<std::string> *formatted)
{
    for (int r = 0; r < ROWS; r++) {
        if (formatted != nullptr) {
            const std::string &row = (*formatted)[r];
            line_output_add(results_output, row.data(), row.size());
            line_output_add(console_output, row.data(), row.size());
        } else {
            results_log(ROW_FORMAT, row_r1(r), 0.5, 3.29779, 3.15604, 5L, 3L);
        }
    }
    line_output_write_all(console_output);
}

std::string file_content(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace

int main()
{
    std::string directory_template = "/tmp/ortavin-bench-XXXXXX";
    std::string directory = mkdtemp(directory_template.data());
    std::string held_path = directory + "/output.txt", flushed_path = directory + "/flushed.txt";

    log_buffer_create();
    if (results_file_open(held_path.c_str()))
        return 1;
    line_output_start(console_output, open("/dev/null", O_WRONLY), false);
    console_output.ahead = &results_output;
    std::FILE *flushed_results = std::fopen(flushed_path.c_str(), "w");
    std::FILE *flushed_console = std::fopen("/dev/null", "w");

    std::vector<std::string> formatted(ROWS);
    for (int r = 0; r < ROWS; r++) {
        char row[128];
        format_row(row, sizeof row, r);
        formatted[r] = row;
    }

    bool met = true;
    const std::vector<std::string> *const row_sources[] = {&formatted, nullptr};
    for (const std::vector<std::string> *rows : row_sources) {
        double flushed = seconds_per_call([&] {
            std::rewind(flushed_results);
            rows_flushed_each(flushed_results, flushed_console, rows);
        });
        double held = seconds_per_call([&] {
            lseek(results_output.descriptor, 0, SEEK_SET);
            rows_held(rows);
        });
        if (rows != nullptr)
            met = report_ratio("200000 rows written", flushed, held, 20) && met;
        else
            met = report_ratio("200000 rows through results_log", flushed, held, 1.5) && met;
        std::printf("%-48s per row: flushed %.3f us, held %.3f us\n", "", flushed / ROWS * 1e6, held / ROWS * 1e6);
    }

    results_file_close();
    std::fclose(flushed_results);
    std::fclose(flushed_console);
    if (file_content(held_path) != file_content(flushed_path)) {
        std::printf("the two ways wrote different files\n");
        met = false;
    }
    unlink(held_path.c_str());
    unlink(flushed_path.c_str());
    rmdir(directory.c_str());
    return met ? 0 : 1;
}
