#ifndef VELMARK_FIELD_ROBOT_H
#define VELMARK_FIELD_ROBOT_H

#include <string>

#include "field/NaoModel.h"
#include "geometry/VecPosition.h"

enum class Side { None, Left, Right };
enum class Posture { Upright, Back, Front, RightSide, LeftSide };

/// "left", "right" or "" for a robot without a team.
const char* sideName(Side side);
/// The heading in degrees moved into [-180, 180], never a negative zero (headings are printed).
double normalizedHeading(double degrees);

/// The robot's body axes in field coordinates (unit vectors).
struct BodyAxes {
  VecPosition right, forward, up;
};

/// One robot on the practice field: a body without physics that stands (or
/// lies) where it was put, with joints that follow the commanded speeds.
/// Field frame: the left team's goal at -x, z up; headings in degrees, 0 = +x.
class Robot {
 public:
  Robot();

  /// Sets the speed of joint `joint` (index in nao::kJoints), clipped to its limit; rad/s.
  void setSpeed(int joint, double speed);
  /// Moves every joint by its speed for `seconds`, stopping at the joint's limits.
  void stepJoints(double seconds);

  /// Puts the robot upright at `x`, `y` facing `heading`, in field coordinates.
  void place(double x, double y, double heading);

  BodyAxes axes() const;
  VecPosition torsoCentre() const;
  VecPosition partPosition(int part) const;
  /// The camera: the head centre, looking along the head's yaw and pitch.
  VecPosition cameraPosition() const;
  BodyAxes cameraAxes() const;
  /// What the accelerometer reads at rest, torso frame, m/s².
  VecPosition accelerometer() const;
  bool feetOnGround() const { return posture == Posture::Upright; }
  bool lying() const { return posture != Posture::Upright; }

  /// Converts between the field frame and this robot's team frame (its own goal at -x).
  VecPosition toTeamFrame(const VecPosition& field) const;
  VecPosition toFieldFrame(const VecPosition& team) const;
  double teamHeading() const;

  std::string team;
  int unum = 0;
  Side side = Side::None;
  bool initialised = false;

  VecPosition position;  // on the ground below the torso centre, field frame
  double heading = 0;    // degrees, field frame
  double height = 0;     // extra height above the standing or lying height (a refused init lifts it)
  Posture posture = Posture::Upright;

  double angle[nao::kJointCount];  // degrees
  double speed[nao::kJointCount];  // rad/s
};

#endif
