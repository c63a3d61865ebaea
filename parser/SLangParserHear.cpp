#include "parser/SLangParser.h"

// The hear expression is skipped: nothing is taken from it.
int SLangParser::parseHearMessage(const std::string&) { return 0; }
