#ifndef VELMARK_WALK_WALKTESTPARAMETERS_H
#define VELMARK_WALK_WALKTESTPARAMETERS_H

#include "walk/WalkParameters.h"

/// A plausible walk for the tests, fixed here so that tuning the committed
/// file does not move them.
inline WalkParameters walkTestParameters() {
  WalkParameters p{};
  p.stepSeconds = 0.3;
  p.sprintStepSeconds = 0.3;
  p.doubleSupport = 0.1;
  p.torsoHeight = 0.33;
  p.torsoForward = 0;
  p.torsoLean = 0.05;
  p.standHeight = 0.35;
  p.standLean = 0;
  p.footWidth = 0.055;
  p.stepHeight = 0.03;
  p.sway = 0.02;
  p.pendulumHeight = 0.26;
  p.maxStepForward = 0.1;
  p.maxStepBackward = 0.06;
  p.maxStepSide = 0.06;
  p.maxStepTurn = 0.4;
  p.forwardRate = 1;
  p.sideRate = 1;
  p.turnRate = 4;
  p.gyroPitch = 0.1;
  p.gyroRoll = 0.1;
  p.captureGain = 0;
  p.landingForce = 10;
  p.earliestLanding = 0.8;
  p.armSwing = 1;
  p.startSeconds = 0.4;
  p.controllerGain = 0.8;
  return p;
}

#endif
