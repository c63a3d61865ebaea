#ifndef VELMARK_PARSER_SLANGPARSER_H
#define VELMARK_PARSER_SLANGPARSER_H

#include <string>
#include <string_view>
#include <vector>

/// Reads the server's S-expression messages into the world model and the agent, and
/// offers the flat S-expression reader and number scanners the readers are built on.
/// Nothing here prints (except getFolderContents) or throws.
class SLangParser {
 public:
  // Server messages.

  /// Clears the seen flags of the ball, landmarks and players, then hands each
  /// perceptor of the message to its parser. False when the message cannot be split
  /// (nothing is parsed then).
  static bool updateFromServerMsg(const std::string& message);

  // Perceptor parsers; each takes the text of one perceptor expression and returns the
  // number of problems met (parseACCInfo always 1).
  static int parseTimeInfo(const std::string& e);
  static int parseGameState(const std::string& e);
  static int parseHingeJointInfo(const std::string& e);
  static int parseGyroInfo(const std::string& e);
  static int parseACCInfo(const std::string& e);
  static int parseFRPInfo(const std::string& e);

  /// Stores the landmarks, the ball and the players the camera saw, the ball and
  /// players with field positions from the own position and heading, and says the
  /// ball and opponent reports to the team. Returns the number of items it could
  /// not use.
  static int updateFromSeeMessage(const std::string& e);
  /// One landmark item, such as (F1R (pol 8.1 35.0 -5.0)); unknown names change nothing.
  static int parseFlagInfo(const std::string& e);
  /// The ball item; says the ball report unless the cycle is a multiple of 21.
  static int parseBallInfo(const std::string& e);
  /// One player item; only its first body part is used. Says an opponent's
  /// position. Skips a sighting whose number is not 1 to 6 or whose team or id
  /// cannot be cut.
  static int parsePlayerInfo(const std::string& e);

  /// Stores the heard time, sender and text; during play-on, also takes a
  /// teammate's ball or opponent report. Reads both the plain form (hear time
  /// sender text) and the form labelled with the speaker's team (hear team time
  /// sender text), whose reports count only when the label is the own team.
  /// Returns 0, 1 (unreadable or fewer than four items), 10 (not play-on), 102
  /// (a number out of range), or the count of extra items.
  static int parseHearMessage(const std::string& text);

  // S-expressions.

  /// Splits the first parenthesised expression of `input` into its direct items
  /// (words, and nested lists whole with their parentheses). False when the text is
  /// unbalanced, holds a zero character, or does not open with "("; items read before
  /// the trouble stay in `items`. Comments (";" to end of line) go to `comments` if given.
  static bool parseSExpression(const std::string& input, std::vector<std::string>& items,
                               std::vector<std::string>* comments);
  /// parseSExpression without copies: the direct items as views into `input`,
  /// valid while it is, with the same result; comments are skipped.
  static bool splitSExpression(const std::string& input, std::vector<std::string_view>& items);
  /// Appends the word or list starting at `it` to `items`; true when input remains.
  static bool extractSExpToken(std::string::const_iterator& it,
                               const std::string::const_iterator& end,
                               std::vector<std::string>& items);
  /// Skips the ";" comment at `it` up to the line feed; true when input remains.
  static bool extractSExpComment(std::string::const_iterator& it,
                                 const std::string::const_iterator& end,
                                 std::vector<std::string>* comments);
  /// Skips white space; returns the next character, or 0 at the end.
  static char gotoFirstNonSpace(std::string::const_iterator& it,
                                const std::string::const_iterator& end);

  // Numbers and texts.

  /// True when `text` holds `literal` from index `at` on.
  static bool holdsAt(const std::string& text, std::size_t at, std::string_view literal) {
    return at <= text.size() && text.size() - at >= literal.size() &&
           std::char_traits<char>::compare(text.data() + at, literal.data(), literal.size()) == 0;
  }
  /// The number at `text` as std::strtod reads it; `wordEnd` is where the word
  /// it starts ends.
  static double readNumber(const char* text, const char* wordEnd);

  /// The first number in `text`, read tolerantly ("x=3" gives 3, "1.2.3" gives 1.23);
  /// -1000 for a "NaN"/"nan" with at least two characters after it; 0 when there is none.
  static double parseFirstDouble(const std::string& text);
  /// The first integer in `text` from index `start`; 0 when there is none or when the
  /// text begins with "nan". Overflow wraps.
  static int parseFirstInt(const std::string& text, const int& start);
  /// Appends the non-empty fields of `text` between `delim` characters to `fields`;
  /// false for an empty text.
  static bool parseByCharDelim(const std::string& text, const char& delim,
                               std::vector<std::string>& fields);
  static std::string trim(const std::string& text);
  /// The first run of characters other than blank, tab and line feed from `*pos`
  /// (0 when `pos` is null); moves `*pos` past it.
  static std::string parseFirstWord(const std::string& text, unsigned int* pos);
  /// The text between the next two "'" from `*pos`, empty when there are fewer; moves
  /// `*pos` past the closing one.
  static std::string parseFirstQuote(const std::string& text, unsigned int* pos);
  /// Appends every line of the file and a line feed to `contents`; false when the file
  /// cannot be opened.
  static bool loadFile(const std::string& path, std::string& contents);
  static bool fileExists(const std::string& path);
  /// Fills `names` with the folder's entries other than "." and "..", in reverse name
  /// order; returns the system's entry count. On failure prints the system's error
  /// after "scandir" and returns a negative number.
  static int getFolderContents(const std::string& folder, std::vector<std::string>& names);
};

#endif
