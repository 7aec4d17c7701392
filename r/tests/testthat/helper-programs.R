# The programs whose CSV tables the functions are held against: those of the
# build folder that ORTAVIN_BUILD_DIR names, or else those on the PATH. Tests
# that need them are skipped where there are none.

program_path <- function(name) {
  build <- Sys.getenv("ORTAVIN_BUILD_DIR")
  folder <- c(ortavin = "calculator", ortavin_scan = "scan", ortavin_pilot = "pilot", ortavin_plan = "plan",
              ortavin_call = "call", ortavin_match = "match")[[name]]
  if (nzchar(build) && file.exists(file.path(build, folder, name))) {
    return(normalizePath(file.path(build, folder, name)))
  }
  Sys.which(name)[[1L]]
}

# The table that a program writes with --csv for these values, run in a fresh
# folder, in the package's words (its level column `conf.level`, the score
# method `wilson`); numbers are passed with 17 digits, so that it reads the
# same doubles.
program_table <- function(program, ..., options = character()) {
  path <- program_path(program)
  skip_if(!nzchar(path), paste(program, "is not built here"))
  folder <- tempfile("ortavin-run-")
  dir.create(folder)
  on.exit(unlink(folder, recursive = TRUE))
  values <- vapply(list(...), function(value) if (is.numeric(value)) sprintf("%.17g", value) else value, "")
  status <- system2(path, c("--csv", file.path(folder, "table.csv"), "-o", file.path(folder, "output.txt"),
                            options, values), stdout = FALSE, stderr = FALSE)
  expect_identical(status, 0L)
  table <- utils::read.csv(file.path(folder, "table.csv"), stringsAsFactors = FALSE)
  names(table)[names(table) %in% c("confidence", "level")] <- "conf.level"
  if (!is.null(table$method)) table$method[table$method == "score"] <- "wilson"
  table
}

# The same columns with the same values, every number the same double (NA
# where the other has NA).
expect_same_table <- function(actual, expected) {
  expect_s3_class(actual, "data.frame")
  expect_identical(names(actual), names(expected))
  expect_identical(nrow(actual), nrow(expected))
  for (column in names(expected)) {
    if (is.character(expected[[column]])) {
      expect_identical(actual[[column]], expected[[column]], label = column)
    } else {
      expect_identical(as.double(actual[[column]]), as.double(expected[[column]]), label = column)
    }
  }
}
