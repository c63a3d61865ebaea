#ifndef VELMARK_BEHAVIOUR_AGENT_H
#define VELMARK_BEHAVIOUR_AGENT_H

#include <stack>
#include <string>
#include <vector>

#include "behaviour/MyState.h"
#include "behaviour/actionStruct.h"
#include "behaviour/ballState.h"
#include "body/BasicAgent.h"
#include "geometry/VecPosition.h"

/// The one player object: the body plus the behaviour, which decides by
/// pushing actions onto a stack and runs one action per cycle.
class Agent : public BasicAgent {
 public:
  // A vector keeps its room when entries are popped, so the stack allocates
  // only while it first grows.
  using ActionStack = std::stack<actionStruct, std::vector<actionStruct>>;

  /// The one Agent; the first call creates it and the WorldModel.
  static Agent* getSingleton();
  static void freeSingleton();

  /// One cycle of body and behaviour; sends every command of the cycle.
  void agentLoop();

  // The action stack (AgentActions.cpp).

  /// Pushes `s` with the current ballState, replacing a walk_state on top.
  /// Pushing walk_state again moves it to the top; any other action already
  /// on the stack is not pushed and "pushed nothing <s>" is printed.
  void pushActionToStack(MyState s);
  /// Pops the top action and runs it (printing its number); when the ball
  /// situation changed since the push, empties the stack instead and prints
  /// "stack cleared by doACtion".
  void doAction();

  /// The per-cycle decision: pushes actions by play mode and role.
  void updateState();
  /// Empties the stack, abandons motions and kicks, counts the robot upright.
  void restoreState();
  /// Continues a running kick, printing "kickR slow" or "kickL slow".
  void continueSlowFunction();

  // Locomotion skills (AgentLocomotion.cpp).
  void walk();
  void goToPos(VecPosition p);
  void turnToDeg(double deg);
  void sideStepRToPos(double d);
  void sideStepLToPos(double d);
  void faceBall();
  /// Starts the motion `name` unless a motion file is playing.
  void doActionFile4(const std::string& name);

  // Ball approach and kicks (AgentKicks.cpp).
  void kickHandler();
  void kickR();
  void kickL();
  void goBehindBall();

  // Ball ownership, play modes, goalkeeper and attackers (AgentPlayModes.cpp).

  /// Sets ballState and the closest-player fields.
  void whoseBall();
  /// False when the play mode's handling has taken this cycle's decision.
  bool checkPlayModeEvent();
  /// False when this player gives way to a teammate.
  bool collisionHandler();
  void goalHandler();
  /// The goalkeeper's decision; `ballDistance` in metres.
  void goalkeeperHandler(double ballDistance);

  std::string lastPlayMode;  // play mode of the previous pass
  int ballState;             // a ballStateValue
  double closestMateDist;    // metres
  double closestOppDist;     // metres
  int closestMateIndex;      // 0 to 5, -1 when none
  int closestOppIndex;       // 6 to 11, -1 when none
  VecPosition* walkDest;     // the world model's ballPos, or a fixed point
  double turnDest;           // degrees, for turnToDeg_state
  double sideStepDist;       // metres, for the side steps
  ActionStack actionStack;
  double walkdestAccuracy;  // metres: 0.4 far, 0.12 near
  bool shallWalk;
  bool walking;

  // Own position at the previous pass and at the first pass.
  VecPosition oldPos;
  VecPosition oldPos100;
  bool positionsKept;  // oldPos and oldPos100 hold a position

 private:
  Agent();
  static Agent* m_Instance;

  bool onStack(MyState s);
  void removeFromStack(MyState s);
  /// The kick-off re-beam; true when it ends the pass.
  bool reBeamAtKickOff();
  /// Resets the behaviour when the robot jumped or stood idle.
  void checkJumpAndIdle();
  /// Says "P,<unum>,<x>,<y>" (AgentMessages.cpp).
  void sayPosition();

  ActionStack scratchStack_;  // reused by the stack operations
  std::string sayPayload_;    // reused by sayPosition
};

#endif
