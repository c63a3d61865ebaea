#ifndef VELMARK_BODY_JOINTSFLAG_H
#define VELMARK_BODY_JOINTSFLAG_H

#include <string>

/// One entry of the command table: a joint's target and its controller state.
class jointsFlag {
 public:
  bool active = false;
  std::string perceptorName;
  std::string effectorName;
  double target = 0;  // radians, in the sign convention of the joint's perceptor
  double speed = 0;   // last computed speed, radians per second
  double setpoint = 0;
  double prevError = 0;
  double errorIntegral = 0;
};

#endif
