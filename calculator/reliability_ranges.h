// The per-replicate reliabilities R1 and R2 that Functions 2, 4 and 6 take.
#ifndef ORTAVIN_CALCULATOR_RELIABILITY_RANGES_H
#define ORTAVIN_CALCULATOR_RELIABILITY_RANGES_H

// The message for the first check that fails, R2 before R1; nullptr when both
// pass. Accepted: 0.5 <= r2 <= 1 and 0 <= r1 <= 1.
const char *reliability_rejection(double r1, double r2);

#endif
