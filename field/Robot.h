#ifndef VELMARK_FIELD_ROBOT_H
#define VELMARK_FIELD_ROBOT_H

#include <string>

#include "field/NaoModel.h"
#include "geometry/VecPosition.h"

namespace physics {
class NaoBody;
}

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

/// The torso's axes of a robot in `posture` facing `heading` (degrees, 0 = +x).
BodyAxes postureAxes(Posture posture, double heading);

/// One foot's force sensor as the perceptor reports it, foot frame.
struct FootReading {
  bool touching = false;
  VecPosition centre, force;  // metres, newtons
};

/// One robot on the practice field. Without physics it is a body that stands
/// (or lies) where it was put, with joints that follow the commanded speeds.
/// With a rigid body attached (`body`) everything it tells comes from that
/// body, and `follow` copies the body's joints, place and posture after each
/// step of the world.
/// Field frame: the left team's goal at -x, z up; headings in degrees, 0 = +x.
class Robot {
 public:
  Robot();

  /// Sets the speed of joint `joint` (index in robot::joints()), clipped to its limit; rad/s.
  void setSpeed(int joint, double speed);
  /// Without a body: moves every joint by its speed for `seconds`, stopping at the joint's limits.
  void stepJoints(double seconds);
  /// With a body: reads its joint angles, position, heading and whether it lies.
  void follow();

  /// Puts the robot upright at `x`, `y` facing `heading`, in field coordinates;
  /// a body's torso centre goes to `torsoHeight` (default: the server's placing height).
  void place(double x, double y, double heading, double torsoHeight = 0);
  /// Moves the robot without turning it, its torso centre to `at` (without a body: its place only).
  void moveTorsoTo(const VecPosition& at);
  /// Puts the robot down in `posture` where it stands (a body: rigidly, onto the ground).
  void lay(Posture posture);

  BodyAxes axes() const;
  VecPosition torsoCentre() const;
  VecPosition partPosition(int part) const;
  /// The camera: the head centre, looking along the head's yaw and pitch.
  VecPosition cameraPosition() const;
  BodyAxes cameraAxes() const;
  /// What the accelerometer reads (without a body: at rest), torso frame, m/s².
  VecPosition accelerometer() const;
  /// The torso's rate of turn, torso frame, degrees a second (0 without a body).
  VecPosition gyro() const;
  /// The right (`left` false) or left foot's force sensor.
  FootReading foot(bool left) const;
  bool lying() const;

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

  double angle[robot::kJointCount];  // degrees
  double speed[robot::kJointCount];  // rad/s

  physics::NaoBody* body = nullptr;  // the rigid body, owned by the world; null without physics
  bool fallen = false;               // with a body: its torso came down and has not stood up again
};

#endif
