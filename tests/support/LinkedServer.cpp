/*
 * Gives the Connection singleton the server's address before init() connects to it, and accepts
 * last, because accept() waits for the connection that init() opens.
 */
#include "tests/support/LinkedServer.h"

#include <gtest/gtest.h>

#include "shell/Connection.h"

std::unique_ptr<ScriptedServer> linkConnection() {
  std::unique_ptr<ScriptedServer> server(new ScriptedServer());
  Connection* connection = Connection::getSingleton();
  connection->SetHostAdd(server->address());
  if (!server->listening() || !connection->init() || !server->accept()) {
    ADD_FAILURE() << "cannot link the player to a scripted server at " << server->address();
    return nullptr;
  }
  return server;
}
