// Table of k! for k = 0..100, shared by every probability computation.
#ifndef ORTAVIN_COMMON_FACTORIAL_TABLE_H
#define ORTAVIN_COMMON_FACTORIAL_TABLE_H

enum { FACTORIAL_TABLE_SIZE = 101 };

// Entry k holds k!; allocated and filled at program start, lives until exit.
extern double *factorial_table;

// Allocates and fills the table: entry 0 is 1, entry k is k times entry k - 1.
// Returns false when the allocation fails.
bool factorial_table_create();
void factorial_table_release();

// k! for 0 <= k <= 100; -1.0 for k > 100. Callers never pass a negative k.
double factorial_at(int k);

#endif
