#ifndef VELMARK_BEHAVIOUR_TEAMMESSAGE_H
#define VELMARK_BEHAVIOUR_TEAMMESSAGE_H

#include <string>

// The payloads players say to their teammates. The server drops a say text of
// more than 20 characters without notice, so each writer drops decimals until
// the text fits, keeping every digit before the decimal point and the field
// order. A text that cannot fit even then is written in its shortest form.

const size_t kMaxSayLength = 20;

/// "P,<unum>,<x>,<y>", numbers like printf's %g.
void writePositionMessage(std::string& out, int unum, double x, double y);
/// "|,<unum>,<x>,<y>,<distance>", numbers with two decimals.
void writeBallReport(std::string& out, int unum, double x, double y, double distance);
/// "~,<table number 7 to 12>,<x>,<y>", numbers like printf's %g.
void writeOpponentReport(std::string& out, int tableNumber, double x, double y);

#endif
