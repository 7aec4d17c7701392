# The checks and conversions of the arguments that every function shares. The
# ranges themselves are checked by the library, with the programs' words.

# The arguments of a vectorised function, each recycled to the length of the
# longest.
recycled <- function(...) {
  arguments <- list(...)
  if (any(lengths(arguments) == 0L)) {
    stop("Every argument needs at least one value.", call. = FALSE)
  }
  lapply(arguments, rep_len, length.out = max(lengths(arguments)))
}

# Real numbers, as the programs read them: Inf is a number (and fails its
# range), NA and NaN are not.
real_numbers <- function(x, name) {
  if (!is.numeric(x) || anyNA(x)) {
    bad <- if (is.numeric(x)) x[is.na(x)][1L] else x[1L]
    stop(sprintf("%s should be a number, not '%s'.", name, format(bad)), call. = FALSE)
  }
  as.double(x)
}

# Whole numbers, as doubles: Inf and numbers beyond any integer type pass.
whole_values <- function(x, name) {
  x <- real_numbers(x, name)
  fraction <- is.finite(x) & x != trunc(x)
  if (any(fraction)) {
    stop(sprintf("%s should be a whole number, not '%s'.", name, format(x[fraction][1L])), call. = FALSE)
  }
  x
}

# Whole numbers, as the programs read them: beyond the 32-bit range a number
# counts as the nearest bound (and then fails its range).
whole_numbers <- function(x, name) {
  as.integer(pmin(pmax(whole_values(x, name), -.Machine$integer.max), .Machine$integer.max))
}

# One value of a function that is not vectorised.
single_value <- function(x, name, read = real_numbers) {
  if (length(x) != 1L) {
    stop(sprintf("%s should be one value, not %d.", name, length(x)), call. = FALSE)
  }
  read(x, name)
}

# A list of columns as a data frame, without copying them.
as_table <- function(columns) {
  structure(columns, class = "data.frame", row.names = .set_row_names(length(columns[[1L]])))
}
