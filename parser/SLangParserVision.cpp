#include "parser/SLangParser.h"

// The vision expression is skipped: nothing is taken from it.
int SLangParser::updateFromSeeMessage(const std::string&) { return 0; }
