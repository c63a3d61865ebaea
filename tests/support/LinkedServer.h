#ifndef VELMARK_TESTS_SUPPORT_LINKEDSERVER_H
#define VELMARK_TESTS_SUPPORT_LINKEDSERVER_H

#include <memory>
#include <string>

#include "tests/support/ScriptedServer.h"

/// Starts a scripted server on an address of its own and connects the player's Connection
/// singleton to it, all in the test's own thread: the kernel completes the
/// connection and buffers the frames, so a test can send first and receive
/// afterwards. Null (with a test failure) when either side fails.
std::unique_ptr<ScriptedServer> linkConnection();

#endif
