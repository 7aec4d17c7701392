// How the genotype of a sample at a locus may differ from its true one: the
// locus's dropout rate (an allele of a heterozygote lost) and false-allele
// rate (a false allele beside a homozygote's).
#ifndef ORTAVIN_ENGINE_MATCHES_LOCUS_TYPING_ERRORS_H
#define ORTAVIN_ENGINE_MATCHES_LOCUS_TYPING_ERRORS_H

struct locus_typing_errors {
    double dropout = 0;      // 1 - R1
    double false_allele = 0; // 1 - R2
};

#endif
