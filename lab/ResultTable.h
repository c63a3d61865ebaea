#ifndef VELMARK_LAB_RESULTTABLE_H
#define VELMARK_LAB_RESULTTABLE_H

#include <ostream>
#include <vector>

#include "lab/TrialResult.h"

/// The lab's outputs for people and for scripts.
namespace ResultTable {

/// One row per result in aligned columns, then the legend.
void writeTable(std::ostream& out, const std::vector<TrialResult>& results);
/// A header line, then one line of comma-separated values per result.
void writeCsv(std::ostream& out, const std::vector<TrialResult>& results);
/// One JSON object per result and line.
void writeJson(std::ostream& out, const std::vector<TrialResult>& results);

}  // namespace ResultTable

#endif
