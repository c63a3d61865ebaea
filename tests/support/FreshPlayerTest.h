#ifndef VELMARK_TESTS_SUPPORT_FRESHPLAYERTEST_H
#define VELMARK_TESTS_SUPPORT_FRESHPLAYERTEST_H

#include <gtest/gtest.h>

#include <cstdlib>

#include "behaviour/Agent.h"
#include "shell/Connection.h"
#include "world/WorldModel.h"

/// A test on fresh Agent and WorldModel singletons; it frees them, and the
/// Connection when there is one, at its end, so the next test starts fresh.
/// The player walks with the action files, as these tests expect.
class FreshPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("VELMARK_WALK", "files", 1);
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
