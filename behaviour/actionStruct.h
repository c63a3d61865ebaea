#ifndef VELMARK_BEHAVIOUR_ACTIONSTRUCT_H
#define VELMARK_BEHAVIOUR_ACTIONSTRUCT_H

#include "behaviour/MyState.h"

/// One entry of the action stack.
struct actionStruct {
  MyState state;
  int ballState;  // Agent::ballState when the entry was pushed
};

#endif
