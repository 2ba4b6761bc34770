#!/usr/bin/env bash
# The one test command: installs what is missing, builds the sanitizer build, checks the sources, runs every test
# (each in a process of its own, and the client's tests also all in one).
set -euo pipefail
cd "$(dirname "$0")"

tools/install-packages.sh
cmake --preset check >/dev/null
cmake --build --preset check
tools/check-format.sh
python3 tools/check-includes.py
# No display and no sound device: the tests draw offscreen and play into the void.
env -u DISPLAY -u WAYLAND_DISPLAY ctest --preset check --parallel "$(nproc)"
# ctest gives each test a process of its own; the client's tests run once more in one process, as a developer runs
# them, and so does each suite of journeys (the suites side by side), so that a test that leans on what an earlier
# one left (or leaves something behind) shows. Same environment as the ctest preset, in the build folder, where the
# tests write what they save.
(cd build/check && export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1 \
    LSAN_OPTIONS="suppressions=$PWD/../../tools/lsan.supp:print_suppressions=0" UBSAN_OPTIONS=print_stacktrace=1 &&
    env -u DISPLAY -u WAYLAND_DISPLAY ./client_tests --gtest_brief=1 &&
    ./journeys --gtest_list_tests | awk '/^[^ ]/ { sub(/\.$/, "", $1); print $1 }' |
    xargs -P "$(nproc)" -I{} env -u DISPLAY -u WAYLAND_DISPLAY ./journeys --gtest_filter='{}.*' --gtest_brief=1)
