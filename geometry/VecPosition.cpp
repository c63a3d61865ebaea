#include "geometry/VecPosition.h"

VecPosition::VecPosition(double a, double b, double c, CoordSystemT) : x(a), y(b), z(c) {}
