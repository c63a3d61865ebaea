#ifndef VELMARK_GEOMETRY_RECT_H
#define VELMARK_GEOMETRY_RECT_H

#include <iosfwd>

#include "geometry/VecPosition.h"

/// An axis-aligned rectangle in the field plane. The left-top corner holds the
/// larger x and the smaller y, the right-bottom corner the smaller x and the larger
/// y. The z of the corners is not used.
class Rect {
 public:
  Rect();
  /// The rectangle spanned by two opposite corners given in any order.
  Rect(const VecPosition& p1, const VecPosition& p2);

  /// Sorts the x and y of two opposite corners into the two corners.
  void setRectPoints(const VecPosition& p1, const VecPosition& p2);
  /// Store the corner as given, without sorting.
  bool setPosLeftTop(const VecPosition& p);
  bool setPosRightBottom(const VecPosition& p);
  VecPosition getPosLeftTop() const { return posLeftTop; }
  VecPosition getPosRightBottom() const { return posRightBottom; }

  /// Whether p lies strictly inside: a point on the border is outside.
  bool isInside(const VecPosition& p) const;

  /// Writes "rect((x, y, z) (x, y, z))", left-top first.
  void show(std::ostream& os) const;

  VecPosition posLeftTop;
  VecPosition posRightBottom;
};

#endif
