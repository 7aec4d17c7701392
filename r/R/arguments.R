# The checks and conversions of the arguments that every function shares, in
# R's words: each names the argument as the caller wrote it and its accepted
# range, and each refusal is an error of class `ortavin_error` with the
# caller's call.
#
# Vectorised functions follow R's rules for d/p/q functions: the arguments are
# recycled to the length of the longest, and an element that is NA or out of
# range gives NA in the result, one out of range with one warning that names
# the elements (an NA given is NA quietly, as qbeta(NA, 1, 1) is); only a
# wrong type (text where a number belongs) or an empty argument refuses the
# whole call.

# Signals an error of class ortavin_error for call.
refuse <- function(message, call) {
  stop(structure(class = c("ortavin_error", "error", "condition"), list(message = message, call = call)))
}

# Warns of class ortavin_warning for call.
caution <- function(message, call) {
  warning(structure(class = c("ortavin_warning", "warning", "condition"), list(message = message, call = call)))
}

# What an accepted range is called in a message: "from 1 to 100", "at least 1".
range_words <- function(low, high) {
  shown <- function(value) format(value, scientific = FALSE, trim = TRUE)
  if (is.infinite(high)) sprintf("at least %s", shown(low)) else sprintf("from %s to %s", shown(low), shown(high))
}

# An argument's accepted values: whole numbers or real numbers between low and
# high, both included.
whole_from <- function(low, high = Inf) list(whole = TRUE, low = low, high = high)
real_from <- function(low, high) list(whole = FALSE, low = low, high = high)

# The sentence that says what an argument takes.
takes_words <- function(name, takes) {
  sprintf("`%s` must be %s %s", name, if (takes$whole) "a whole number" else "a number", range_words(takes$low, takes$high))
}

# x as doubles, refusing what is not numeric (NA of any type is a number missing).
numbers_of <- function(x, name, call) {
  if (is.logical(x) && all(is.na(x))) {
    return(as.double(x))
  }
  if (!is.numeric(x)) {
    refuse(sprintf("`%s` must be numeric, not %s.", name, class(x)[1L]), call)
  }
  as.double(x)
}

# The elements of x that an argument taking `takes` accepts.
accepted <- function(x, takes) {
  !is.na(x) & x >= takes$low & x <= takes$high & (!takes$whole | x == trunc(x))
}

# The arguments of a vectorised function, recycled and checked: a list of the
# values (doubles) and `valid`, the elements where every argument is accepted.
# accepted_values names what each argument takes; relations are functions of the
# values giving, per element, FALSE where two arguments disagree, with the
# words of the rule as their names.
elementwise_arguments <- function(arguments, accepted_values, call, relations = list()) {
  lengths <- lengths(arguments)
  if (any(lengths == 0L)) {
    refuse(sprintf("`%s` must have at least one value.", names(arguments)[lengths == 0L][1L]), call)
  }
  values <- lapply(names(arguments), function(name) numbers_of(arguments[[name]], name, call))
  names(values) <- names(arguments)
  values <- lapply(values, rep_len, length.out = max(lengths))
  valid <- rep(TRUE, max(lengths))
  problems <- character()
  for (name in names(accepted_values)) {
    bad <- !accepted(values[[name]], accepted_values[[name]])
    if (any(bad & !is.na(values[[name]]))) {
      problems <- c(problems, sprintf("%s (elements %s)", takes_words(name, accepted_values[[name]]),
                                      element_list(which(bad & !is.na(values[[name]])))))
    }
    valid <- valid & !bad
  }
  for (rule in names(relations)) {
    disagree <- valid & !relations[[rule]](values)
    if (any(disagree)) {
      problems <- c(problems, sprintf("%s (elements %s)", rule, element_list(which(disagree))))
    }
    valid <- valid & !disagree
  }
  if (length(problems) > 0L) {
    caution(paste0("NAs produced: ", paste(problems, collapse = "; "), "."), call)
  }
  c(values, list(valid = valid))
}

# "2, 5 and 7", at most the first ten.
element_list <- function(indexes) {
  shown <- indexes[seq_len(min(10L, length(indexes)))]
  text <- paste(shown, collapse = ", ")
  if (length(indexes) > length(shown)) paste0(text, " and ", length(indexes) - length(shown), " more") else text
}

# The table of compute over the valid elements, as long as all of them (times
# rows_per, the rows each element gives), NA in the computed columns of the
# others; the columns named in inputs hold the arguments for every element.
table_of_valid <- function(values, compute, inputs, rows_per = 1L) {
  valid <- values$valid
  count <- length(valid)
  row_valid <- rep(valid, each = rows_per)
  made <- do.call(compute, lapply(values[setdiff(names(values), "valid")], function(v) v[valid]))
  columns <- lapply(made, function(column) {
    full <- rep(column[NA_integer_], count * rows_per)
    full[row_valid] <- column
    full
  })
  for (column in names(inputs)) {
    shown <- rep(values[[inputs[[column]]]], each = rows_per)
    whole <- is.integer(made[[column]]) && all(is.na(shown) | abs(shown) <= .Machine$integer.max)
    columns[[column]] <- if (whole) as.integer(shown) else shown
  }
  as_table(columns)
}

# One value of a function that is not vectorised, accepted as `takes` says.
single_value <- function(x, name, takes, call) {
  if (length(x) != 1L) {
    refuse(sprintf("`%s` must be one value, not %d.", name, length(x)), call)
  }
  value <- numbers_of(x, name, call)
  if (!accepted(value, takes)) {
    refuse(paste0(takes_words(name, takes), ", not ", format(x), "."), call)
  }
  value
}

# TRUE or FALSE, as one value.
single_flag <- function(x, name, call) {
  if (!is.logical(x) || length(x) != 1L || is.na(x)) {
    refuse(sprintf("`%s` must be TRUE or FALSE.", name), call)
  }
  x
}

# A list of columns as a data frame, without copying them.
as_table <- function(columns) {
  structure(columns, class = "data.frame", row.names = .set_row_names(length(columns[[1L]])))
}

# The accepted ranges of the arguments, as the programs accept them.
probability_values <- real_from(0, 1)
r2_values <- real_from(0.5, 1)
