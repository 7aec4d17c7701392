# The R package's scan against the scan program, measured in the same run: the
# whole space (R1 from 0 to 1, R2 from 0.5 to 1) at step 0.001, 501501 rows.
# The program runs as a user runs it, in a fresh folder with its console to a
# file; scan_grid() gives the rows as a data frame. Each is timed five times
# and the medians compared (target: scan_grid() within 1.5 times the program).
#
#   Rscript bench/bench_scan_grid.R BUILD_DIR [LIBRARY]
#
# BUILD_DIR holds the built programs (scan/ortavin_scan); LIBRARY is where the
# package is installed, if not in R's own libraries.
arguments <- commandArgs(trailingOnly = TRUE)
if (length(arguments) < 1L) {
  stop("usage: Rscript bench/bench_scan_grid.R BUILD_DIR [LIBRARY]")
}
program <- normalizePath(file.path(arguments[1L], "scan", "ortavin_scan"))
library(ortavin, lib.loc = if (length(arguments) >= 2L) arguments[2L])

runs <- 5L
folder <- tempfile("bench-scan-grid-")
dir.create(folder)
program_seconds <- vapply(seq_len(runs), function(run) {
  unlink(file.path(folder, "*"))
  system.time(system2(program, c("-o", file.path(folder, "output.txt"), "1", "0", "1", "0.5", "0.001"),
                      stdout = file.path(folder, "console.txt")))[["elapsed"]]
}, 0)
package_seconds <- vapply(seq_len(runs), function(run) {
  system.time(grid <- scan_grid(c(0, 1), c(0.5, 1), 0.001, progress = FALSE))[["elapsed"]]
}, 0)
unlink(folder, recursive = TRUE)

rows <- nrow(scan_grid(c(0, 1), c(0.5, 1), 0.001, progress = FALSE))
ratio <- median(package_seconds) / median(program_seconds)
cat(sprintf("ortavin_scan 1 0 1 0.5 0.001: %.3f s (median of %d)\n", median(program_seconds), runs))
cat(sprintf("scan_grid(c(0, 1), c(0.5, 1), 0.001), %d rows: %.3f s (median of %d)\n", rows, median(package_seconds), runs))
cat(sprintf("scan_grid / ortavin_scan: %.2f (target: at most 1.5) %s\n", ratio, if (ratio <= 1.5) "ok" else "MISSED"))
