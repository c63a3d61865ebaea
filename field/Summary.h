#ifndef VELMARK_FIELD_SUMMARY_H
#define VELMARK_FIELD_SUMMARY_H

#include <ostream>
#include <string>
#include <vector>

#include "field/PlayerRecord.h"

/// The table printed at the end: one line per connected player with its
/// registration, its beam, the error of the positions it reported in its
/// position messages against the truth, its traffic and how it ended.
class Summary {
 public:
  static void print(const std::vector<PlayerRecord>& records, long cycles, std::ostream& out);
  /// The play of each registered player (metres walked, falls, get-ups) and the score.
  static void printPlay(const std::vector<PlayerRecord>& records, const std::string& leftTeam,
                        int leftScore, const std::string& rightTeam, int rightScore,
                        std::ostream& out);

  /// Team Karvenlo's start position for uniform number 1 to 6, team frame;
  /// UnknownPosition for any other number.
  static VecPosition startPosition(int unum);
  /// Whether the player's last beam is team Karvenlo's start position for its number.
  static bool atStartPosition(const PlayerRecord& record);
  /// The median of `values`; 0 for none.
  static double median(std::vector<double> values);
};

#endif
