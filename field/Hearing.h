#ifndef VELMARK_FIELD_HEARING_H
#define VELMARK_FIELD_HEARING_H

#include <string>

// Say and hear as the real server handles them.
namespace hearing {

const size_t kMaxSayLength = 20;
const double kRange = 50.0;  // metres around the speaker

/// Whether the server passes a said text on: 1 to 20 characters from 0x21 to
/// 0x7E, without "(" and ")". Anything else is dropped, not even echoed.
bool sayable(const std::string& text);

/// What one listener can still take from one channel (teammates or opponents):
/// it holds at most 2, gains 1 per cycle, and each accepted message uses 2.
class Capacity {
 public:
  void refill();
  /// Takes one message's share; false (and nothing taken) when there is not enough.
  bool take();

 private:
  int level_ = 2;
};

/// Appends one hear perceptor: "(hear TEAM TIME FROM MSG)", or without TEAM when
/// not labelled. FROM is "self" or the direction to the speaker in degrees.
void append(bool labelled, const std::string& speakerTeam, double gameTime,
            const std::string& from, const std::string& text, std::string& out);

}  // namespace hearing

#endif
