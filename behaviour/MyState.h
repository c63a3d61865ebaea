#ifndef VELMARK_BEHAVIOUR_MYSTATE_H
#define VELMARK_BEHAVIOUR_MYSTATE_H

/// The actions of the action stack. Values 3 and 6 are unused; the numbers are
/// printed when an action runs.
enum MyState {
  goBehindBall_state = 0,
  kickR_state = 1,
  kickL_state = 2,
  walk_state = 4,
  goToPos_state = 5,
  turnR15_state = 7,
  turnL15_state = 8,
  turnR9_state = 9,
  turnL9_state = 10,
  turnR40_state = 11,
  turnL40_state = 12,
  turnL180_state = 13,
  turnR180_state = 14,
  turnL60_state = 15,
  turnR60_state = 16,
  sideStepR_state = 17,
  sideStepL_state = 18,
  backward_state = 19,
  jumpR_state = 20,
  jumpL_state = 21,
  faceBall_state = 22,
  turnToDeg_state = 23,
};

#endif
