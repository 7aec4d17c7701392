# Writes published_allele_counts.csv: the allele counts of each population at
# each locus of a published microsatellite data set, the source of every
# simulation study of bench/. The data set is `microbov` of the R package
# adegenet (Debian's r-cran-adegenet): 704 cattle of 15 breeds from Africa and
# France typed at 30 microsatellite loci, published by Laloe D, Jombart T,
# Dehne A-B, Rimbault-Herenque C and Moazami-Goudarzi K (2007), Consensus
# genetic structuring and typological value of markers using multiple
# co-inertia analysis, Genetics Selection Evolution 39: 545-567. Alleles are
# fragment sizes in base pairs. Run: Rscript published_allele_counts.R
suppressMessages(library(adegenet))
data(microbov)
table <- tab(microbov)
populations <- as.character(pop(microbov))
rows <- list()
for (column in colnames(table)) {
  parts <- strsplit(column, ".", fixed = TRUE)[[1]]
  counts <- tapply(table[, column], populations, sum, na.rm = TRUE)
  for (population in names(counts))
    if (counts[[population]] > 0)
      rows[[length(rows) + 1]] <- data.frame(population = population, locus = parts[1],
                                             allele = as.integer(parts[2]),
                                             count = as.integer(counts[[population]]))
}
out <- do.call(rbind, rows)
out <- out[order(out$population, match(out$locus, locNames(microbov)), out$allele), ]
write.csv(out, "published_allele_counts.csv", row.names = FALSE, quote = FALSE)
