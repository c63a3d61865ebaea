#ifndef VELMARK_GEOMETRY_VECPOSITION_H
#define VELMARK_GEOMETRY_VECPOSITION_H

enum CoordSystemT { CARTESIAN = 0, POLAR = 1 };

/// A point or vector in three dimensions, metres.
class VecPosition {
 public:
  VecPosition(double a = 0, double b = 0, double c = 0, CoordSystemT cs = CARTESIAN);

  double x;
  double y;
  double z;
};

#endif
