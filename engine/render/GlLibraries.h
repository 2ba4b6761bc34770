// Keeps the GL driver's libraries loaded until the process ends. Without it, closing the last GL window unloads
// them, and the leak checker can no longer name (and so exempt) the few kilobytes that they never free.
#pragma once

namespace engine {

// Call once a GL context exists; calling it again is harmless.
void pinGlLibraries();

}  // namespace engine
