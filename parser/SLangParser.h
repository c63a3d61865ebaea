#ifndef VELMARK_PARSER_SLANGPARSER_H
#define VELMARK_PARSER_SLANGPARSER_H

#include <string>

/// Reads the server's S-expression messages into the world model and the agent.
class SLangParser {
 public:
  /// Parses every perceptor of one server message; returns the number of problems met.
  static int updateFromServerMsg(const std::string& msg);
};

#endif
