// Work handed to the UI thread from any other thread: HTTP answers, finished loads, socket news.
// The frame loop runs what was posted at the start of every frame, in the order of posting.
#pragma once

#include <functional>

namespace engine {

void postToUiThread(std::function<void()> task);

// Runs every task posted before the call; tasks that these post wait for the next call.
// Called by the frame loop, and by tests that step frames themselves.
void runUiThreadTasks();

}  // namespace engine
