// k! for k = 0..100 in doubles: entry 0 is 1 and entry k is k times entry k - 1
// (100! is about 9.33e157). The table is formed at compile time, by the same
// rounded multiplications a loop at run time would make, so it costs the
// programs nothing at start.
#ifndef ORTAVIN_MODEL_FACTORIAL_TABLE_H
#define ORTAVIN_MODEL_FACTORIAL_TABLE_H

#include <cstdint>

enum { FACTORIAL_TABLE_SIZE = 101 };

struct factorial_entries {
    double entry[FACTORIAL_TABLE_SIZE];
};

constexpr factorial_entries tabulate_factorials()
{
    factorial_entries table{};
    table.entry[0] = 1.0;
    for (std::int32_t k = 1; k < FACTORIAL_TABLE_SIZE; k++)
        table.entry[k] = k * table.entry[k - 1];
    return table;
}

inline constexpr factorial_entries FACTORIAL_TABLE = tabulate_factorials();

// k! for 0 <= k <= 100; -1.0 for k > 100. Callers never pass a negative k.
constexpr double factorial_at(std::int32_t k)
{
    return k >= FACTORIAL_TABLE_SIZE ? -1.0 : FACTORIAL_TABLE.entry[k];
}

#endif
