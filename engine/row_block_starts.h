// Rows cut into blocks for the pool of row workers (engine/row_workers.h).
#ifndef ORTAVIN_ENGINE_ROW_BLOCK_STARTS_H
#define ORTAVIN_ENGINE_ROW_BLOCK_STARTS_H

#include <cstdint>
#include <vector>

// The first row of each block, then the number of rows, when rows of
// row_points points each are cut for threads workers: blocks of at most about
// block_points points (at least one row), finer towards the end, so that the
// workers end together rather than one finishing a large last block alone
// while the others wait. The same cut for the same values.
std::vector<std::int64_t> row_block_starts(std::int64_t rows, std::int64_t row_points, std::int64_t block_points,
                                           std::int32_t threads);

#endif
