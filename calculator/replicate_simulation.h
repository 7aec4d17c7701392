#ifndef ORTAVIN_CALCULATOR_REPLICATE_SIMULATION_H
#define ORTAVIN_CALCULATOR_REPLICATE_SIMULATION_H

// Function 6: for R1, R2 and the ms and ns that the menu has stored in the
// enumeration record, the expected number of replicates that the multiple-step
// method types and its reliability, for a homozygote and a heterozygote.
void run_replicate_simulation(double r1, double r2);

#endif
