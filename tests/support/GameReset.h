// The managers and proxies are process-wide and outlive a test; a whole run of a test program would hand one test
// what the last one left. resetGame() puts them back as the next login finds them, by the logout's own path, so
// that a proxy that joins the logout is reset here too; a fixture that uses game state calls it in its set-up.
//
// The network manager, once made, listens on the channel "network" until the process ends, and takes each request
// that it hears. So that a test may listen there and see the requests whole, whichever tests ran before it, the
// test programs make the manager before their first test and take it off the channel; plugNetworkManager() puts it
// back for the tests that send through it. The shared settings store, also bound for good to the folder of its
// first use, is bound before the first test to the program's data folder below.
#pragma once

#include <string>

#include "engine/base/Subscription.h"

// Clears every manager and proxy the way a logout does (the loading screen's reset), forgets the login and the
// channel's user, and drops the texts, which a new process has not read yet. What the launch plugs into the
// services (the guide, the HUD's and the home base's sources, the readers, the prompt popup) is taken out, as a
// new process has not plugged it yet.
void resetGame();

// The network manager on the channel "network", for as long as the Subscription lives. Listeners added before it
// hear each request before it takes the request.
[[nodiscard]] engine::Subscription plugNetworkManager();

// The data folder of the program, with a separator at its end, emptied, and the shared settings store read afresh
// from it (so empty too). ctest runs each test in a process of its own, so each has its own folder; in a run of
// the whole program the tests share one, emptied for each test that asks. Empty when no folder can be made.
std::string freshDataFolder();
