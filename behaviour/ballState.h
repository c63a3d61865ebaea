#ifndef VELMARK_BEHAVIOUR_BALLSTATE_H
#define VELMARK_BEHAVIOUR_BALLSTATE_H

/// The values of Agent::ballState: who is nearest the ball. "Clearly nearer"
/// and "contested" compare our nearest player with the opponents' nearest.
enum ballStateValue {
  mateBall = 0,         // we are clearly nearer; another teammate is our nearest
  oppBall = 1,          // the opponents are clearly nearer
  myBall = 2,           // we are clearly nearer; this player is our nearest
  freeBall = 3,         // nobody within 3 m of the ball
  contestedBall = 4,    // neither side clearly nearer; another teammate is our nearest
  myContestedBall = 5,  // neither side clearly nearer; this player is our nearest
};

#endif
