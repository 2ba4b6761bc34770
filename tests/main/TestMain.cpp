// The main of the test programs. The tests play sound into SDL's dummy device and draw through its offscreen
// driver; they choose both here, unless the environment names others, so that a test program run by hand, by ctest
// or by the test script finds the same devices on a machine with no display and no sound.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // 0: a driver that the environment names stays.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
