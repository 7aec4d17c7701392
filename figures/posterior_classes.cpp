// The confirmed genotypes counted by class of -log10(1 - posterior).
#include "figures/posterior_classes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

std::vector<int> posterior_classes(const std::vector<double> &posteriors)
{
    std::vector<int> classes(std::size_t(POSTERIOR_CLASSES) + 1, 0);
    for (double p : posteriors) {
        const double tail = 1 - p;
        // A tail of 0 has no finite logarithm to convert to int; posterior 0.995 leaves 0.005,
        // whose 2.3 floors to class 2.
        int k = tail <= 0 ? POSTERIOR_CLASSES : int(std::floor(-std::log10(tail)));
        // A tail of 5e-9 gives k = 8, counted in class 6.
        classes[std::size_t(std::clamp(k, 0, POSTERIOR_CLASSES))]++;
    }
    return classes;
}
