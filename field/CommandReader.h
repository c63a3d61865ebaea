#ifndef VELMARK_FIELD_COMMANDREADER_H
#define VELMARK_FIELD_COMMANDREADER_H

#include <string>
#include <vector>

/// One command of a player's message: its name and the items after it, such as
/// "beam" with "-6.15", "0.5", "0", or "init" with "(unum 3)", "(teamname Karvenlo)".
struct Command {
  std::string name;
  std::vector<std::string> args;
};

/// Splits one expression into its direct items (nested lists whole); false when
/// it is not one well-formed list.
bool splitExpression(const std::string& text, std::vector<std::string>& items);

/// Reads every command of one message (expressions back to back); false, with
/// the commands read so far, when the message is not well formed.
bool readCommands(const std::string& message, std::vector<Command>& commands);

/// The value of a named parameter such as "(unum 3)" among `args`; false when absent.
bool findParameter(const std::vector<std::string>& args, const std::string& name,
                   std::string& value);

/// Reads a whole item as a finite number; false for anything else.
bool readNumber(const std::string& text, double& value);

#endif
