#!/usr/bin/env bash
# The one test command: installs what is missing, builds the sanitizer build, checks the sources, runs every test.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-packages.sh
cmake --preset check >/dev/null
cmake --build --preset check
tools/check-format.sh
python3 tools/check-includes.py
# No display and no sound device: the tests draw offscreen and play into the void.
env -u DISPLAY -u WAYLAND_DISPLAY ctest --preset check --parallel "$(nproc)"
