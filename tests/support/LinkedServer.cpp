/*
 * Pairs the Connection singleton with a new scripted server, which the caller then owns.
 */
#include "tests/support/LinkedServer.h"

#include <gtest/gtest.h>

#include "shell/Connection.h"

std::unique_ptr<ScriptedServer> linkConnectionTo(const std::string& address) {
  std::unique_ptr<ScriptedServer> server(new ScriptedServer(address));
  Connection* connection = Connection::getSingleton();
  connection->SetHostAdd(address);
  // The order matters: the server must listen before init() connects, and accept() then takes that
  // waiting connection.
  if (!server->listening() || !connection->init() || !server->accept()) {
    ADD_FAILURE() << "cannot link the player to a scripted server at " << address;
    return nullptr;
  }
  return server;
}
