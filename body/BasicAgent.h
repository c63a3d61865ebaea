#ifndef VELMARK_BODY_BASICAGENT_H
#define VELMARK_BODY_BASICAGENT_H

#include <atomic>
#include <memory>
#include <string>

#include "body/HingJoint.h"
#include "body/MotionFile.h"
#include "body/jointsFlag.h"
#include "geometry/VecPosition.h"
#include "walk/WalkVelocity.h"

class Particle_filtering;
class WalkEngine;
struct GetUpSequence;
struct PolarInfo;

/// The robot's body: joints, motions, init and beam, getting up, head scan.
class BasicAgent {
 public:
  static const int kJointCount = 22;

  BasicAgent();
  ~BasicAgent();
  BasicAgent(const BasicAgent&) = delete;
  BasicAgent& operator=(const BasicAgent&) = delete;

  // The body's cycle (BasicAgentCycle.cpp).

  /// One body cycle: localization, ball, init at cycle 10, beam before
  /// kick-off, head scan, action frame, get-up and one motion step; the two
  /// halves below, in turn.
  void basicAgentLoop();
  /// Own position and heading from this cycle's vision, then the ball position.
  void updateSelfAndBall();
  /// Init at cycle 10, beam before kick-off, head scan, action frame, get-up
  /// and one motion step.
  void driveBody();
  /// Sets the world model's team name and sends the init command.
  void sendPlayerInfo();
  /// Places the robot on its start position and restarts its particle filter;
  /// prints "BEAAM " and the beam command. Does nothing for a uniform number
  /// outside 1 to 6.
  void sendBeamInfo();
  /// Says `payload` to the team: one message carrying "(say <payload>)".
  void sendSay(const std::string& payload);

  // Localization (BasicAgentLocalization.cpp).

  /// Own position from two of the landmarks seen this cycle: the nearest two
  /// when all landmarks seen stand at one end of the field, the two when one
  /// at each end is seen, unless another pair of those seen cuts its circles
  /// clearly better. Leaves `myPos` as it is in a cycle without vision or
  /// with the torso tilted.
  void LocalizeAgentWith3FlagsCircle();
  /// The position at which the ground circles around two landmark sightings
  /// meet inside the field (the first point first; nothing changes when they
  /// do not meet there). Up to cycle 20 written to `myPos` with the camera
  /// height implied by the nearer landmark; afterwards handed to the particle
  /// filter.
  void LocalizeAgentWith2Flags(PolarInfo* a, PolarInfo* b);
  /// Own heading from the nearest landmark seen this cycle; unchanged when none
  /// is, the torso is tilted or a beam was just sent.
  void findOrientation();
  /// Whether the torso stands within 15 degrees of upright by the averaged
  /// accelerometer (and within 45 by this cycle's reading), where the
  /// camera's levelled angles hold.
  bool torsoNearlyUpright() const;
  /// Whether the last beam was sent at most 6 cycles ago, so that the camera
  /// may still show the view from before it.
  bool justBeamed() const;
  /// Takes this cycle's accelerometer reading into `upDirection`.
  void followTorsoTilt();
  /// The body heading in [0, 360) degrees implied by one sighting, from `myPos`
  /// and the head yaw.
  double computeMyDegree(PolarInfo sighting);
  /// One update of this player's particle filter with the measured position
  /// `m`; writes `myPos` (the previous estimate when the update is rejected).
  void calculateMyPosWithParticleFiltering(VecPosition m);
  /// Metres on the field (x, y) the walk computed every cycle stepped since
  /// the last filter update, as it commanded them; nothing with the action
  /// files.
  VecPosition walkedSinceLastUpdate();

  // Motion files and playback (BasicAgentMotion.cpp).

  /// Reads the keyframe file `fileName` from the working directory and starts
  /// its pose; names starting with "b" or "f" get the get-up gains. A missing
  /// file starts no pose and is not reported. Returns true.
  bool loadMoveFromFile(const char* fileName);
  /// Reads one frame of the open action file, unless a kick runs, a keyframe
  /// was loaded in the last 30 cycles or the robot lies. At the end of the file
  /// prints the closing message and ends the action file.
  void loadMoveFromFile();
  /// Starts a pose of `seconds` for the active joints: seconds / 0.02 cycles in
  /// extended precision, truncated.
  void initMove(double seconds);
  /// One controller step towards the targets of the active joints: sends their
  /// speeds, rad/s, at most once per cycle; the zero fill alone when idle.
  void move();

  // The walk computed every cycle (BasicAgentWalk.cpp).

  /// Chooses how the robot walks: with the walk engine and the parameters in
  /// "walk.txt" of the working directory, unless VELMARK_WALK=files asks for
  /// the action files. A file that cannot be used prints one line on
  /// standard error, and the action files walk instead.
  void chooseWalk();
  /// True when the walk engine holds the legs this cycle: it then sent their
  /// speeds, for `walkRequest`, in the motion step's message. A fall, a kick
  /// or an action file takes the legs back from it.
  bool walkEngineStep();
  /// True when the walk engine is in use and stands still, or is not engaged:
  /// a motion file may start.
  bool walkAtRest() const;
  /// Counts the accelerometer's readings of a torso tipped over some 60
  /// degrees; the walk calls it every cycle it is in use.
  void countTipped();
  /// True once those readings have gone on long enough to be a fall, not a
  /// step's jolt: the walk lets go of the legs.
  bool torsoTipped() const;
  static constexpr int kTippedCycles = 5;  // a tenth of a second

  // Fall detection and getting up (BasicAgentGetUp.cpp).

  /// Sets `fallState` from the accelerometer once it has read one side at rest
  /// (about g in all) ten times in a row; prints "bodystate: <n>" when lying.
  void checkBodyState();
  // One call of a timed get-up sequence; each does the steps that are due.
  void Back();
  void Front();
  void Right2Back();
  void Left2Back();
  // The goalkeeper's dives.
  void JumpR();
  void JumpL();
  /// The get-up step for the current `fallState`, then fall detection when
  /// upright.
  void GetUP();

  // Head scanning (BasicAgentHeadScan.cpp).

  /// On even cycles sends the next head-yaw speed of the scan table.
  void headYawDasti();
  /// Sets the head-pitch speed that starts every message from now on to one
  /// that brings the head towards `headPitchTarget`.
  void holdHeadPitch();
  /// Degrees, up positive: the head pitch at which the camera sees the ground
  /// at the feet.
  static const double kHeadPitch;

  /// The entry of `joints` with this perceptor name (exact), or null.
  HingJoint* findJoint(const std::string& perceptor);
  /// The angle of that joint, degrees; 0 when there is none.
  double jointAngle(const std::string& perceptor);

  // Command operations: each makes its joint active with the given target,
  // radians. Pitch joints store the negated value, so callers and motion files
  // give pitch angles with the sign opposite to the perceptor's.
  void HeadYawCommand(long double value);
  void HeadPitchCommand(long double value);
  void RShoulderPitchCommand(long double value);
  void RShoulderRollCommand(long double value);
  void RElbowYawCommand(long double value);
  void RElbowRollCommand(long double value);
  void LShoulderPitchCommand(long double value);
  void LShoulderRollCommand(long double value);
  void LElbowYawCommand(long double value);
  void LElbowRollCommand(long double value);
  void RHipYawPitchCommand(long double value);
  void RHipRollCommand(long double value);
  void RHipPitchCommand(long double value);
  void RKneePitchCommand(long double value);
  void RAnklePitchCommand(long double value);
  void RAnkleRollCommand(long double value);
  void LHipYawPitchCommand(long double value);
  void LHipRollCommand(long double value);
  void LHipPitchCommand(long double value);
  void LKneePitchCommand(long double value);
  void LAnklePitchCommand(long double value);
  void LAnkleRollCommand(long double value);

  /// Targets 0 for every joint but the head and the shoulder rolls, with the
  /// gains of the get-up poses.
  void zeroJoints();

  /// Sends one message: a zero speed for each joint but the head yaw, then
  /// `text`.
  void sendCommand(const std::string& text);
  std::string getCommands() const { return commandBuffer; }

  // Written by the SIGINT handler and read by the main loop.
  std::atomic<bool> running;
  int unum;
  std::string teamName;  // registered with init; VELMARK_TEAM at start-up

  // Sensor values written by the perceptor parsers.
  VecPosition accelerometer;  // m/s²
  VecPosition upDirection;    // the accelerometer's direction, averaged over some cycles
  VecPosition gyro;
  std::string gyroName;
  VecPosition leftFootCenter;
  VecPosition leftFootForce;
  VecPosition rightFootCenter;
  VecPosition rightFootForce;

  VecPosition myPos;      // own position on the field, metres
  double myDegree;        // own heading, degrees in [0, 360)

  std::string commandBuffer;  // commands queued for the next message
  std::string motionSay;      // payload the next motion step says in its own message; empty: none
  jointsFlag jointCommands[kJointCount];

  HingJoint torso, neck, head, lShoulder, rShoulder, lUpperArm, rUpperArm, lElbow, rElbow,
      lLowerArm, rLowerArm, lHip1, rHip1, lHip2, rHip2, lThigh, rThigh, lShank, rShank, lAnkle,
      rAnkle, lFoot, rFoot;
  HingJoint joints[kJointCount];  // the joint table of record, degrees

  double kP, kI, kD;  // gains of the joint controller

  // Motion player.
  MotionFile moveFile;       // open only while a keyframe file is read
  MotionFile actionFile;     // the action file being played
  bool actionFileActive;
  std::string actionFileName;  // motion name of the action file, for messages
  int keyframeLoadCycle;       // cycle of the last keyframe file load
  int moveCyclesLeft;          // cycles left in the current pose
  bool beamAfterPose;          // the current pose plays to its end, then a beam
  int lastMoveCycle;           // cycle of the last motion step
  int slowKick;                // 0 none, 1 right kick running, 2 left kick running
  int unknownMotionKeys;       // keys without meaning the readers skipped, for checks of the files

  // The walk engine; null when the action files walk.
  std::unique_ptr<WalkEngine> walkEngine;
  WalkRequest walkRequest;  // what the behaviour asks of it

  // Beam.
  double startX, startY;  // where the particle filter starts after a beam, metres
  double beamAngle;       // rotation of the last beam, degrees
  int beamCycle;          // world model cycle of the last beam sent

  // Falls and timed sequences (the get-up and the kicks share them).
  static const int kSequenceSteps = 10;
  static const int kSequenceIdle = 9;  // index of the idle flag in sequenceFlags
  int fallState;  // 0 upright, 1 on the back, 2 on the front, 3 right side, 4 left side
  int lastLyingSide;      // side of the last reading checked, as fallState counts
  int lyingSideReadings;  // readings in a row of that side at rest
  int jumpCycle;  // cycle of the last dive
  int sequenceStartCycle;
  bool sequenceFlags[kSequenceSteps];  // set: step still to do; [9] set: idle
  bool& sequenceIdle;

  int headScanIndex;  // next row of the head-scan table
  double headPitchTarget;  // degrees, up positive, that holdHeadPitch holds; 0 level

  // Position filters, one per uniform number; only entry unum - 1 is used.
  static const int kParticleFilters = 12;
  std::unique_ptr<Particle_filtering[]> particleFilters;
  int lastFilterCycle = 0;  // cycle of the last filter update

 private:
  void buildJointTables();
  void setCommand(int entry, long double value);
  /// The controller gains of the get-up poses.
  void useGetUpGains();
  /// Plays the active joints' targets over `cycles` cycles from this cycle on.
  void startPose(int cycles);
  void readKeyframePairs();
  /// Starts a timed sequence at this cycle unless one is running.
  void startSequence();
  /// Does the steps of a get-up sequence that are due.
  void runGetUp(const GetUpSequence& sequence);

  /// The place of a perceptor name such as "raj3" in jointSlots_, or -1.
  static int jointSlot(const std::string& perceptor);

  // The tables are fixed at construction, so the per-cycle code need not
  // search them by name: the entry of `joints` for entry k of the command
  // table, the entries of `joints` by jointSlot of their names, and the zero
  // speeds that start every message.
  static const int kJointFamilies = 5;
  HingJoint* commandJoints_[kJointCount];
  HingJoint* jointSlots_[kJointFamilies * 6];
  std::string headPitchSpeed_;
  std::string zeroFill_;
  std::string message_;     // reused by sendCommand
  std::string motionText_;  // reused by move
  std::string key_;         // reused by the motion file readers
  std::string beamText_;    // reused by sendBeamInfo
  std::string sayText_;     // reused by sendSay
  std::string walkText_;    // reused by walkEngineStep
  int lastWalkCycle_ = -1;  // the walk's last cycle holding the legs
  int tippedCycles_ = 0;    // readings in a row of the torso tipped over
  /// A keyframe pose that moves a leg joint is under way.
  bool legPosePlaying() const;
  /// Empties `text` and starts it with the pending motionSay, which it takes.
  void startMotionText(std::string& text);
  /// Appends "(effector speed)", the speed in rad/s as printf's "%g" writes it.
  static void appendSpeed(std::string& text, const std::string& effector, double speed);
};

static_assert(std::atomic<bool>::is_always_lock_free, "the interrupt flag must be lock-free");

#endif
