#ifndef VELMARK_TESTS_SUPPORT_FRESHPLAYERTEST_H
#define VELMARK_TESTS_SUPPORT_FRESHPLAYERTEST_H

#include <gtest/gtest.h>

#include "behaviour/Agent.h"
#include "shell/Connection.h"
#include "world/WorldModel.h"

/// A test on fresh Agent and WorldModel singletons; it frees them, and the
/// Connection when there is one, at its end, so the next test starts fresh.
class FreshPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    agent = Agent::getSingleton();
    world = WorldModel::getSingleton();
  }

  void TearDown() override {
    Agent::freeSingleton();
    WorldModel::freeSingleton();
    Connection::freeSingleton();
  }

  Agent* agent = nullptr;
  WorldModel* world = nullptr;
};

#endif
