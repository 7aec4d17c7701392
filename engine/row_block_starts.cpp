// A block takes the rows left divided among twice the workers, up to the
// largest block: the blocks stay large while much is left, and the last ones,
// which the workers take as they come free, are of a row or a few.
#include "engine/row_block_starts.h"

#include <algorithm>

std::vector<std::int64_t> row_block_starts(std::int64_t rows, std::int64_t row_points, std::int64_t block_points,
                                           std::int32_t threads)
{
    const std::int64_t most_rows = std::max<std::int64_t>(1, block_points / std::max<std::int64_t>(1, row_points));
    const std::int64_t shares = 2 * std::int64_t(std::max<std::int32_t>(1, threads));
    std::vector<std::int64_t> starts;
    std::int64_t row = 0;
    while (row < rows) {
        starts.push_back(row);
        const std::int64_t left = rows - row;
        row += std::clamp<std::int64_t>(left / shares, 1, most_rows);
    }
    starts.push_back(rows);
    return starts;
}
