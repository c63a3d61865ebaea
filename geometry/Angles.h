#ifndef VELMARK_GEOMETRY_ANGLES_H
#define VELMARK_GEOMETRY_ANGLES_H

// Angles in degrees and trigonometry on degrees. Azimuths run from +x towards +y.

double Rad2Deg(double x);
double Deg2Rad(double x);

double sinDeg(double angle);
double cosDeg(double angle);
double tanDeg(double angle);

/// Arc tangent in degrees, in (-90, 90).
double atanDeg(double x);

/// Arc sine in degrees; arguments beyond [-1, 1] give 90 or -90.
double asinDeg(double x);

/// Arc cosine in degrees; arguments beyond [-1, 1] give 0 or 180.
double acosDeg(double x);

/// Direction of (x, y) in degrees, in [-180, 180]; 0 when both are below 0.0001
/// in magnitude.
double atan2Deg(double y, double x);

/// Whether ang lies on the arc from angMin counter-clockwise to angMax. An arc that
/// does not wrap through 0 excludes its ends; one that wraps (angMin >= angMax,
/// after moving negative angles by 360) includes them; equal ends take the whole
/// circle.
bool isAngInInterval(double ang, double angMin, double angMax);

/// Size of the smaller angle between two directions given in [-180, 180]
/// (170 and -170 give 20).
double getAngleDifference(double angle1, double angle2);

/// The direction halfway between two directions, in [-180, 180]; 0 for opposite ones.
double getBisectorTwoAngles(double angle1, double angle2);

#endif
