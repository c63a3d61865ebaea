#ifndef VELMARK_GEOMETRY_RANDOM_H
#define VELMARK_GEOMETRY_RANDOM_H

// Random numbers from the standard generator (rand), whose largest value is 2147483647.

/// A value in [0, 1].
double drand();

/// A value between 0 and n, truncated toward zero.
int Random(double n);

/// a plus a value in [0, abs(b - a)] truncated toward zero; a need not be the smaller bound.
int Random(double a, double b);

/// Seeds the generator with the current time in seconds.
void Randomize();

#endif
