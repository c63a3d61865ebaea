#include "behaviour/Agent.h"

Agent* Agent::m_Instance = nullptr;

Agent* Agent::getSingleton() {
  if (m_Instance == nullptr) m_Instance = new Agent();
  return m_Instance;
}

void Agent::freeSingleton() {
  delete m_Instance;
  m_Instance = nullptr;
}

void Agent::agentLoop() {}
