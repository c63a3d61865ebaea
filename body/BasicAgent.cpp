#include "body/BasicAgent.h"

BasicAgent::BasicAgent() : running(true), unum(1) {}

BasicAgent::~BasicAgent() {}

void BasicAgent::sendPlayerInfo() {}
