#ifndef VELMARK_GAME_OPPOSINGTEAM_H
#define VELMARK_GAME_OPPOSINGTEAM_H

#include <map>
#include <string>

#include "field/TeamLauncher.h"
#include "game/MatchRecord.h"
#include "game/SayRelay.h"
#include "game/TeamSetup.h"
#include "realserver/RealServer.h"

/// The team on the right of a two-team game: its players, their relay to the
/// server and its ground truth, kept as the game's own team's are.
struct OpposingTeam {
  OpposingTeam() { record.leftTeam = false; }

  TeamSetup setup;
  std::string logs;
  TeamLauncher team;
  SayRelay relay;
  RealServer relayClaim;  // holds the relay's address
  std::string relayAddress;
  MatchRecord record;
  /// By number: how many monitor scenes the game had read when the player's
  /// first beam passed.
  std::map<int, int> beamSeenAt;
};

#endif
