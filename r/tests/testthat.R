library(testthat)
library(ortavin)

test_check("ortavin")
