#include "world/WorldModel.h"

WorldModel* WorldModel::m_Instance = nullptr;

WorldModel* WorldModel::getSingleton() {
  if (m_Instance == nullptr) m_Instance = new WorldModel();
  return m_Instance;
}

void WorldModel::freeSingleton() {
  delete m_Instance;
  // Without this reset the next getSingleton would return the deleted object.
  m_Instance = nullptr;
}

namespace {

// A report older than this many cycles gives way to any fresher one. A
// teammate that has lost sight of the ball (it fell or turned away, or the
// ball was kicked away from it) sends no more reports, and its last one,
// the nearest, would otherwise stay in force for good, metres from the ball
// every other player sees.
const int kFreshReportCycles = 150;

}  // namespace

void WorldModel::setBallPos() {
  const PolarInfo* chosen = nearestBallReport(cycle - kFreshReportCycles);
  if (chosen == nullptr) chosen = nearestBallReport(-1);
  if (chosen != nullptr) ballPos = VecPosition(chosen->pos.x, chosen->pos.y, 0, CARTESIAN);
}

const PolarInfo* WorldModel::nearestBallReport(int sinceCycle) const {
  // Reports at 1e7 m or more are no reports at all.
  double nearest = 1e7;
  const PolarInfo* chosen = nullptr;
  for (const PolarInfo& report : ballByMate) {
    if (report.cycle >= sinceCycle && report.distance < nearest) {
      nearest = report.distance;
      chosen = &report;
    }
  }
  return chosen;
}
