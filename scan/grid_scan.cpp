// The report of a scan: its header, the rows, a block of them at a time as
// soon as they are formed (scan/row_blocks.h), and the dashes.
#include "scan/grid_scan.h"

#include <chrono>
#include <cstdint>
#include <vector>

#include "console/console_output.h"
#include "console/progress_line.h"
#include "console/results_log.h"
#include "console/run_ending.h"
#include "engine/grid_walk.h"
#include "files/results_file.h"
#include "files/stream_writers.h"
#include "scan/row_blocks.h"

namespace {

// Who writes the rows: with workers forming them, each output by a thread of
// its own (files/stream_writers.h), the CSV table always, the results file
// and the console when both are regular files, so that the outputs are
// written at once rather than one after the other; otherwise the calling
// thread, through results_log. The console's thread writes each piece of the
// report once the results file's has written it, so that the console never
// shows a row the results file has not been given. The blocks' texts are
// gathered into pieces of about WRITING_PIECE bytes, so that the threads meet
// once per piece, not once per block, and at most PIECES_WAITING wait for
// each thread; a piece is handed on sooner once it has waited
// LINE_OUTPUT_DELAY_MILLISECONDS, so that a slow scan shows its rows as the
// held output does.
const std::size_t WRITING_PIECE = std::size_t(1) << 20;
const std::size_t PIECES_WAITING = 8;

struct row_writing {
    stream_writers *writers = nullptr;
    std::vector<int> report, table; // the threads of the report's rows and of the CSV lines
    std::string report_piece, table_piece; // gathered, not yet given
    std::chrono::steady_clock::time_point given; // when the last pieces were given
};

row_writing start_row_writing(const scan_consumers &consumers)
{
    row_writing writing;
    if (consumers.threads <= 1)
        return writing; // one thread asked for: the calling thread alone, as the page has
    std::vector<stream_writer> writers;
    std::vector<int> report, table;
    if (line_output_takes_thread_writes(results_output) && line_output_takes_thread_writes(console_output)) {
        line_output_write_all(results_output);
        line_output_write_all(console_output);
        writers.push_back({[](const std::string &text) {
                               line_output_write_from_thread(results_output, text.data(), text.size());
                           },
                           -1});
        writers.push_back({[](const std::string &text) {
                               line_output_write_from_thread(console_output, text.data(), text.size());
                           },
                           0});
        report = {0, 1};
    }
    if (consumers.table_text) {
        table = {int(writers.size())};
        writers.push_back({consumers.table_text, -1});
    }
    if (writers.empty())
        return writing;
    writing.writers = start_stream_writers(writers, PIECES_WAITING);
    if (writing.writers != nullptr) {
        writing.report = report;
        writing.table = table;
    }
    return writing;
}

// Hands the pieces gathered to the threads.
void give_pieces(row_writing &writing)
{
    stream_writers_give(*writing.writers, writing.report_piece, writing.report);
    stream_writers_give(*writing.writers, writing.table_piece, writing.table);
    writing.given = std::chrono::steady_clock::now();
}

// The pieces gathered, given once they have waited long enough.
void give_waiting_pieces(row_writing &writing)
{
    if (writing.writers == nullptr || (writing.report_piece.empty() && writing.table_piece.empty()))
        return;
    if (std::chrono::steady_clock::now() - writing.given >=
        std::chrono::milliseconds(LINE_OUTPUT_DELAY_MILLISECONDS))
        give_pieces(writing);
}

// Gathers block's texts, and hands them on once they make a piece.
void gather_block(row_writing &writing, const row_block &block)
{
    if (!writing.report.empty())
        writing.report_piece += block.report;
    if (!writing.table.empty())
        writing.table_piece += block.table;
    if (writing.report_piece.size() >= WRITING_PIECE || writing.table_piece.size() >= WRITING_PIECE)
        give_pieces(writing);
    else
        give_waiting_pieces(writing);
}

// The last pieces, then the end of the threads once they have written them.
void end_row_writing(row_writing &writing)
{
    if (writing.writers == nullptr)
        return;
    give_pieces(writing);
    end_stream_writers(writing.writers);
    writing = {};
}

} // namespace

// Each block of rows goes to the results file and the console as soon as it
// is formed; they write rows out in batches of whole lines within a twentieth
// of a second (a terminal shows them at once), so a long scan shows its
// progress, through a pipe too, and one that is interrupted keeps every row
// it has shown.
bool write_grid_scan(model_workspace &workspace, const scan_parameters &p, const scan_consumers &consumers)
{
    results_log("Calculate the estimated number of replicates of multiple-steps method:\n"
                "R1_max = %0.5lf, R1_min = %0.5lf, R2_max = %0.5lf, R2_min = %0.5lf, Increasement = %0.5lf\n\n",
                p.r1_max, p.r1_min, p.r2_max, p.r2_min, p.step);
    results_log("R1\tR2\tEstimated number of replicates of heterozygotes\t"
                "Estimated number of replicates of Homozygotes\tns\tms\n");
    progress_start(grid_point_count(p));
    row_block_forming forming;
    forming.threads = consumers.threads;
    forming.table_lines = bool(consumers.table_text);
    forming.row_values = bool(consumers.each_row);
    row_writing writing = start_row_writing(consumers);
    writing.given = std::chrono::steady_clock::now();
    if (writing.writers != nullptr)
        forming.between_blocks = [&writing] { give_waiting_pieces(writing); };
    bool complete = form_row_blocks(workspace, p, forming, [&consumers, &writing](const row_block &block) {
        if (writing.writers != nullptr)
            gather_block(writing, block);
        if (writing.report.empty())
            results_log_text(block.report.data(), block.report.size());
        if (consumers.table_text && writing.table.empty())
            consumers.table_text(block.table);
        if (consumers.each_row)
            for (const scan_row &row : block.rows)
                consumers.each_row(row);
        progress_rows_done(block.points);
        if (consumers.rows_written)
            consumers.rows_written(block.points);
    });
    end_row_writing(writing);
    if (!complete)
        return false;
    progress_end();
    close_report();
    return true;
}
