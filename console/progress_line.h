// How far a long run of rows (or loci, or levels) has come, on one line of
// standard error at a terminal: "120345 of 501501 rows (24%), 0:03 left",
// updated a few times a second and cleared when the run ends or is stopped.
// Only when standard error is a terminal, and only for a run that looks like
// taking more than about a second; never in the results file or on standard
// output.
#ifndef ORTAVIN_CONSOLE_PROGRESS_LINE_H
#define ORTAVIN_CONSOLE_PROGRESS_LINE_H

#include <cstdint>

// A run of total rows starts; unit names what is counted ("rows", "loci"),
// a text that lasts as long as the run.
void progress_start(std::int64_t total_rows, const char *unit = "rows");

// One more row is done, its line ended on the console.
void progress_row_done();

// So many more rows are done, their lines ended on the console; a stage of
// unknown length (progress_phase) has ended.
void progress_rows_done(std::int64_t rows);

// The run goes on in a stage of unknown length: the line shows text (what
// the stage does and how far it has come, "improving the plan: 3 moves,
// 141.95 PCRs per sample") and the time so far, "0:02 so far", instead of the
// count; each call updates the text. Shown half a second into the run.
void progress_phase(const char *text);

// The run has ended: the line, if shown, is cleared.
void progress_end();

// Clears the line, if shown, until the next row is done; async-signal-safe.
// The console calls it before it writes to a terminal.
void progress_line_clear();

// Clears the line, if drawn in this run, as the program is stopped by a
// signal; async-signal-safe. A terminal empties what is waiting to be shown
// right after it sends the signal of Ctrl-C, and may take the latest clearing
// with it: the line is cleared once more, a moment later.
void progress_line_clear_at_stop();

#endif
