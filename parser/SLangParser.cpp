#include "parser/SLangParser.h"

int SLangParser::updateFromServerMsg(const std::string&) { return 0; }
