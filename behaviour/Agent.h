#ifndef VELMARK_BEHAVIOUR_AGENT_H
#define VELMARK_BEHAVIOUR_AGENT_H

#include <stack>
#include <string>
#include <vector>

#include "behaviour/ApproachWaypoint.h"
#include "behaviour/MyState.h"
#include "behaviour/WalkSteering.h"
#include "behaviour/actionStruct.h"
#include "behaviour/ballState.h"
#include "body/BasicAgent.h"
#include "geometry/VecPosition.h"

class BallApproach;
struct KickFoot;
struct PolarInfo;

/// The one player object: the body plus the behaviour, which decides by
/// pushing actions onto a stack and runs one action per cycle.
class Agent : public BasicAgent {
 public:
  // A vector keeps its room when entries are popped, so the stack allocates
  // only while it first grows. Its entries, bottom first, are `c`, so the stack
  // operations look through them in place.
  struct ActionStack : std::stack<actionStruct, std::vector<actionStruct>> {
    using std::stack<actionStruct, std::vector<actionStruct>>::c;
  };

  /// The one Agent; the first call creates it and the WorldModel.
  static Agent* getSingleton();
  static void freeSingleton();

  /// One cycle of body and behaviour; sends every command of the cycle.
  void agentLoop();
  /// Says the ball position as "(o x:y:z)" when the ball was seen this cycle or
  /// the one before; otherwise says nothing (AgentMessages.cpp).
  void sendMyInfo();

  // The action stack (AgentActions.cpp).

  /// Pushes `s` with the current ballState, replacing a walk_state on top.
  /// Pushing walk_state again moves it to the top; any other action already
  /// on the stack is not pushed and "pushed nothing <s>" is printed.
  void pushActionToStack(MyState s);
  /// Pushes `s`, a correction the running skill needs first, so that it runs
  /// next: an entry of `s` lying deeper in the stack moves to the top, since
  /// below the skill, which pushes itself back every cycle, it would never
  /// come up.
  void pushCorrection(MyState s);
  /// Pops the top action and runs it (printing its number); when the ball
  /// situation changed since the push, empties the stack instead and prints
  /// "stack cleared by doACtion".
  void doAction();

  /// The per-cycle decision: pushes actions by play mode and role.
  void updateState();
  /// Empties the stack, abandons motions and kicks, asks the walk to stand,
  /// counts the robot upright.
  void restoreState();
  /// Continues a running kick, printing "kickR slow" or "kickL slow".
  void continueSlowFunction();

  // Walk destinations accurate to this many metres: far while approaching,
  // near once close behind the ball.
  static constexpr double kFarAccuracy = 0.4;
  static constexpr double kNearAccuracy = 0.12;
  /// The crouched stance every one-shot action file starts from.
  static constexpr const char* kStancePose = "initialstate.txt";

  // Locomotion skills (AgentLocomotion.cpp).

  /// One step of the walk: "walkstart", the four loop files in turn while
  /// `shallWalk` is set, "walkend" when it is not. Retries later (pushing
  /// walk_state, `shallWalk` unchanged) while a motion file plays.
  void walk();
  /// Turns towards `p` when off by more than 14 degrees, else walks until
  /// within `walkdestAccuracy` metres, then pops goToPos_state.
  void goToPos(VecPosition p);
  /// Sets `turnDest` to the heading towards `p` and pushes turnToDeg_state
  /// when the heading is off by more than 14 degrees; true when it pushed.
  /// A point without a heading (not a number) pushes nothing.
  bool turnToPos(VecPosition p);
  /// Starts the turn file for the error to the heading `deg` (degrees), or
  /// pops turnToDeg_state when the error is within [-14, 14).
  void turnToDeg(double deg);
  /// The heading error towards `deg` is too large for turnToDeg to pop.
  bool turnNeeded(double deg) const;
  /// A side step to the right when `d` > 0.08 metres.
  void sideStepRToPos(double d);
  /// A side step to the left when `d` > 0.08 metres.
  void sideStepLToPos(double d);
  /// Makes the walk destination follow the ball when `p` equals the world
  /// model's ballPos, else a fixed copy of `p`.
  void setwalkDest(const VecPosition& p);
  /// The walk destination: the world model's ballPos while it follows the
  /// ball.
  const VecPosition& walkDest() const;
  /// Turns the head towards the ball over half a second.
  void faceBall();
  /// Starts the motion `name` unless a motion file is playing; a motion other
  /// than the walk's ends a walk in progress first.
  void doActionFile4(const std::string& name);

  // Steering the walk computed every cycle (AgentLocomotion.cpp). With it,
  // the skills above ask it for a velocity where they would start a walk,
  // turn, side-step or backward file.

  /// The walk computed every cycle moves the robot; false while the action
  /// files walk (VELMARK_WALK=files).
  bool steersWalk() const { return walkEngine != nullptr; }
  /// Asks the walk for `v` (forward and left m/s, turn rad/s) from the next
  /// cycle on; nothing while the action files walk.
  void askWalk(const WalkVelocity& v);
  /// Asks the walk to stand on the spot; it comes to a stand unless an action
  /// asks it to move again within kWalkHoldCycles.
  void holdStill();
  /// Brings the walk to a stand when no action asked it to move within the
  /// last kWalkHoldCycles cycles: an action that no longer runs leaves no
  /// walk going.
  void standWhenUnasked();
  /// Keeps the walk from walking while the body reads the torso tipped over
  /// (BasicAgent::torsoTipped), and for kSettleCycles after a get-up.
  void letGoWhenTipped();
  /// Whether a keyframe motion (a kick, a dive) may start now: the walk
  /// stands and has handed the legs back, or is not in use. Otherwise asks
  /// it to come to a stand, which the caller waits for.
  bool walkHandedOver();
  /// Where the player stands: its position on the ground and its heading.
  FieldPose pose() const;
  /// Walk to `p` with the walk computed every cycle (goToPos's way then).
  void steerToPos(const VecPosition& p);
  /// A step backwards: the backward file, or the walk backwards.
  void stepBackward();
  /// The goalkeeper's dive to the right or the left, once the walk has handed
  /// over the legs.
  void dive(bool right);

  // Cycles a velocity asked for stays in force: the actions of a skill may
  // take turns on the stack, each asking in its own cycle.
  static constexpr int kWalkHoldCycles = 3;
  // Right after a get-up the walk waits a second: started at once it threw
  // a robot that had just stood up over again, twice in a game.
  static constexpr int kSettleCycles = 50;

  // Ball approach and kicks (AgentKicks.cpp).

  /// Approaches the ball (pushing goBehindBall_state) or, close behind it,
  /// starts the kick.
  void kickHandler();
  /// Whether the player stands behind the ball on the line to the opponent
  /// goal, facing it.
  bool isBehindBall();
  /// One correction step of the approach; pops goBehindBall_state when in
  /// place.
  void goBehindBall();
  /// Start or continue the right or left kick, a timed sequence of eight
  /// keyframe files over about 122 cycles.
  void kickR();
  void kickL();
  /// The ball lies where a kick meets it: just ahead of the toes, before one
  /// foot.
  bool ballBeforeAFoot() const;
  /// The heading is within 14 degrees of the direction to the ball's goalAimPoint.
  bool facingGoal() const;
  /// A field player in play looks down at a ball it believes near, so that
  /// it sees the ball at its feet, kicking too; otherwise the head is held
  /// level.
  void lookDownNearBall();
  /// Drops what is pending (stack, motion files, the walk, which the kick
  /// ends in its own stance) and starts the kick with kickFull(), printing
  /// "shoot!"; notes the cycle and the ball in `shotCycle` and `shotBallPos`.
  void shoot();
  /// What shoot() drops before the kick: the stack, the motion files and the
  /// walk's phase, so that the next walk starts with "walkstart".
  void dropAllForKick();
  /// The left kick when the player is right of the line from the ball to the
  /// goal, else the right kick.
  void kickFull();

  // Ball ownership, play modes, goalkeeper and attackers (AgentPlayModes.cpp).

  /// Sets ballState and the closest-player fields.
  void whoseBall();
  /// False when the play mode's handling has taken this cycle's decision.
  bool checkPlayModeEvent();
  /// False when this player gives way to a teammate.
  bool collisionHandler();
  /// Whether player `player` goes for a ball whose x is `ballX`: the goalkeeper
  /// and the attackers always, the defenders and the midfielder only while the
  /// ball is behind their limit.
  static bool goesForBall(int player, double ballX);
  /// A player that stays where it is steps aside from a close teammate that
  /// goes for the ball.
  void makeRoom();
  /// Gives way to the close teammate of collisionHandler: stops what it does
  /// and steps aside from it.
  void giveWay();
  /// The attackers' decision.
  void goalHandler();
  /// True when this attacker, within 1 m of the ball, leaves it to the other
  /// attacker seen within the last second nearer it and within 0.6 m of it:
  /// it stops what it does and steps back from a ball close ahead.
  bool leaveBallToOtherAttacker();
  /// The ball was seen within the last `cycles` cycles.
  bool ballSeenWithin(int cycles) const;
  /// A teammate seen within the last 2 s near the ball, or reporting itself
  /// near it.
  bool mateNearBall() const;
  /// The goalkeeper's decision; `ballDistance` in metres.
  void goalkeeperHandler(double ballDistance);
  /// Whether `ball`, as sighted by the camera, lies to the goalkeeper's right.
  bool isRightSideGK(const PolarInfo& ball);

  // The kick-off taker's second touch (AgentKickOff.cpp).

  /// Notes, while the kick-off kick runs, that the play mode left the
  /// kick-off: the kick touched the ball, and the referee punishes a second
  /// touch before another player has touched it. When the foot had not yet
  /// begun to swing the kick ends, printing "kick-off kick touched the ball
  /// before its swing: stopped", since the swing would be that second touch.
  void checkKickOffTouch();
  /// Notes that the other team's kick-off or a goal's pause just turned into
  /// play-on while this player stood at the ball nearer than any teammate it
  /// saw: its own touch most likely ended the kick-off, so it holds off as
  /// our kick-off taker does, for at most 20 s.
  void checkKickOffEndTouch();
  /// True while this player, having touched the ball at the kick-off, keeps
  /// off it: until another player has been at the ball, the play mode
  /// leaves play-on or the hold's time is up. Steps back from a ball close
  /// ahead meanwhile, and otherwise walks to a place 3 m ahead of the ball
  /// and 1.5 m to its right, where a teammate's kick sends it.
  bool holdOffAfterKickOff();
  /// Pushes a step back when the ball lies within 0.7 m ahead; true if it did.
  bool stepBackFromBallAhead();

  std::string lastPlayMode;   // play mode of the previous pass
  int ballState;              // a ballStateValue
  double closestMateDist;     // metres
  double closestOppDist;      // metres
  int closestMateIndex;       // 0 to 5, -1 when none
  int closestOppIndex;        // 6 to 11, -1 when none
  bool walkDestFollowsBall;   // walkDest() is the world model's ballPos
  VecPosition walkDestPoint;  // walkDest() otherwise
  double turnDest;            // degrees, for turnToDeg_state
  double sideStepDist;        // metres, for the side steps
  ActionStack actionStack;
  double walkdestAccuracy;  // metres: 0.4 far, 0.12 near
  bool shallWalk;
  bool walking;
  // The kick-off kick started at kickOffCycle runs.
  bool kickingOff;
  // This player touched the ball at a kick-off, ours or the other team's, and
  // may not touch it again before another player has, seen at the ball after
  // kickOffCycle.
  bool holdingOff;
  int holdOffUntilCycle;  // holding off ends after this cycle
  int kickOffCycle;
  double kickOffStartTime;  // game seconds when our last kick-off began
  VecPosition holdBallPos;  // the ball when the taker touched it
  int shotCycle;            // cycle of the last shoot(), -1 before any
  VecPosition shotBallPos;  // the ball at the last shoot()
  ApproachWaypoint approachWaypoint;  // the attackers' way to the ball
  int walkAskedCycle;                 // cycle of the last askWalk()
  int lastDownCycle;                  // last pass that saw a fall or get-up
  // The walk's phase, kept across resets: [0] no walk in progress, the next
  // step plays "walkstart"; [1] to [4] "walkloop1" to "walkloop4" not yet
  // played in this round of the loop.
  bool walkPhase[5];

  // Own position at the previous pass and at the first pass.
  VecPosition oldPos;
  VecPosition oldPos100;
  bool positionsKept;  // oldPos and oldPos100 hold a position

 private:
  Agent();
  static Agent* m_Instance;

  bool onStack(MyState s);
  void removeFromStack(MyState s);
  /// Pops the top entry when it is `s`; false when another entry or none is
  /// on top.
  bool popIfOnTop(MyState s);
  /// A motion file is playing.
  bool motionPlaying() const { return actionFile.is_open(); }
  /// A walk file (walkstart, a loop, walkend) is playing.
  bool walkFilePlaying() const;
  /// Plays the walk's next file.
  void walkStep();
  /// One call of the kick sequence of `foot`.
  void kick(const KickFoot& foot);
  /// The goalkeeper's steps back into its place in front of the goal.
  void keepGoalkeeperPlace();
  /// The line-up close behind the ball with the walk computed every cycle:
  /// walks sideways and forwards while turning, and pops goBehindBall_state
  /// once in place.
  void lineUpBehindBall(const BallApproach& g);
  /// Pops goBehindBall_state, the approach being in place.
  void endGoBehindBall();
  /// Uniform number of the set piece's taker; 7 when nobody takes it.
  int setPieceTaker();
  /// The re-beam at a kick-off or after a goal; true when it ends the pass.
  bool reBeamAtKickOff();
  bool ownKickOff() const;
  void stepAsideFrom(int mate);
  void noteKickOffStart();
  /// Takes a pose, to be beamed in it, when play stops until a kick-off.
  void standForTheKickOff();
  /// Starts holding off the ball where it lies now, until `untilCycle`.
  void holdOff(int untilCycle);
  /// Resets the behaviour when the robot jumped or stood idle.
  void checkJumpAndIdle();
  /// Another player, teammate or opponent, is seen at the ball, which has
  /// moved since the taker touched it.
  bool anotherPlayerAtBall();
  /// Says "P,<unum>,<x>,<y>" (AgentMessages.cpp).
  void sayPosition();

  std::string sayPayload_;     // reused by sayPosition and sendMyInfo
  std::string playModeLower_;  // reused by checkPlayModeEvent
};

#endif
