// k! = k * (k - 1)! with 0! = 1, tabulated in doubles up to 100! (about 9.33e157).
#include "common/factorial_table.h"

#include <cstdlib>

double *factorial_table = nullptr;

bool factorial_table_create()
{
    factorial_table = static_cast<double *>(std::malloc(FACTORIAL_TABLE_SIZE * sizeof(double)));
    if (factorial_table == nullptr)
        return false;
    factorial_table[0] = 1.0;
    // Ascending order is required, as each entry is built from the one before.
    for (int k = 1; k < FACTORIAL_TABLE_SIZE; k++)
        factorial_table[k] = k * factorial_table[k - 1];
    return true;
}

void factorial_table_release()
{
    std::free(factorial_table);
    // Resetting the pointer makes a second release harmless, since free accepts null.
    factorial_table = nullptr;
}

double factorial_at(int k)
{
    // Index 100 is the last entry, so k = 101 already gives -1.0.
    if (k >= FACTORIAL_TABLE_SIZE)
        return -1.0;
    return factorial_table[k];
}
