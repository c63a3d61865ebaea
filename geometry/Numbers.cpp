/*
 * Picks signs, extremes and rounded values with strict comparisons and a truncating cast.
 */
#include "geometry/Numbers.h"

int sign(double x) { return x > 0 ? 1 : -1; }

double max(double a, double b) { return a > b ? a : b; }

double min(double a, double b) { return b > a ? a : b; }

int Round(double x) { return static_cast<int>(x + 0.5); }
