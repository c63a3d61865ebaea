/*
 * Keeps a rectangle as two corners, which setRectPoints orders by coordinate and the single-corner
 * setters store as given; isInside relies on that order.
 */
#include "geometry/Rect.h"

#include <iostream>

#include "geometry/Numbers.h"

Rect::Rect() {}

Rect::Rect(const VecPosition& p1, const VecPosition& p2) { setRectPoints(p1, p2); }

void Rect::setRectPoints(const VecPosition& p1, const VecPosition& p2) {
  posLeftTop.x = max(p1.x, p2.x);
  posLeftTop.y = min(p1.y, p2.y);
  posRightBottom.x = min(p1.x, p2.x);
  posRightBottom.y = max(p1.y, p2.y);
}

bool Rect::setPosLeftTop(const VecPosition& p) {
  posLeftTop = p;
  return true;
}

bool Rect::setPosRightBottom(const VecPosition& p) {
  posRightBottom = p;
  return true;
}

bool Rect::isInside(const VecPosition& p) const {
  // Corners (9.5, -6.5) and (-9.5, 6.5) give -9.5 < x < 9.5 and -6.5 < y < 6.5; swapped corners
  // match no point.
  return posRightBottom.x < p.x && p.x < posLeftTop.x && posLeftTop.y < p.y &&
         p.y < posRightBottom.y;
}

void Rect::show(std::ostream& os) const {
  os << "rect(" << posLeftTop << " " << posRightBottom << ")";
}
