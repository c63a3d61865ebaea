#ifndef VELMARK_GEOMETRY_NUMBERS_H
#define VELMARK_GEOMETRY_NUMBERS_H

constexpr double PI = 3.141592653589793;

/// Absolute tolerance of the geometry: coordinates closer than this count as equal.
constexpr double EPSILON = 0.0001;

/// 1 if x > 0, otherwise -1 (so sign(0) is -1).
int sign(double x);

/// a if a > b, otherwise b. Being a plain function, it wins over std::max for
/// doubles even where std is visible.
double max(double a, double b);

/// a if b > a, otherwise b.
double min(double a, double b);

/// x + 0.5 truncated toward zero: Round(2.5) is 3, Round(-2.5) is -2.
int Round(double x);

#endif
