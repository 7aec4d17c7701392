// The confirmed genotypes of a study counted by how sure their calls are: by
// class k = floor(-log10(1 - posterior)), k = 0..POSTERIOR_CLASSES, the last
// holding every posterior at or above 1 - 10^-POSTERIOR_CLASSES (1 itself too).
#ifndef ORTAVIN_FIGURES_POSTERIOR_CLASSES_H
#define ORTAVIN_FIGURES_POSTERIOR_CLASSES_H

#include <vector>

const int POSTERIOR_CLASSES = 6;

// The count of each class, k = 0..POSTERIOR_CLASSES.
std::vector<int> posterior_classes(const std::vector<double> &posteriors);

#endif
