/*
 * Creates the shared world model on first request, deletes it on demand, and reduces the
 * teammates' ball reports to one ball position.
 */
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

void WorldModel::setBallPos() {
  // Reports at 1e7 m or more are no reports at all.
  double nearest = 1e7;
  const PolarInfo* chosen = nullptr;
  for (const PolarInfo& report : ballByMate) {
    if (report.distance < nearest) {
      nearest = report.distance;
      chosen = &report;
    }
  }
  if (chosen != nullptr) ballPos = VecPosition(chosen->pos.x, chosen->pos.y, 0, CARTESIAN);
}
