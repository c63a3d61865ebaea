/*
 * Scales std::rand to a double and truncates it to integers, so these draws share the one
 * generator state that Randomize seeds.
 */
#include "geometry/Random.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

const double kRandMax = 2147483647.0;

}  // namespace

double drand() { return std::rand() / kRandMax; }

int Random(double n) { return static_cast<int>(drand() * n); }

int Random(double a, double b) {
  return static_cast<int>(a + static_cast<int>(drand() * std::fabs(b - a)));
}

void Randomize() { std::srand(static_cast<unsigned int>(std::time(nullptr))); }
