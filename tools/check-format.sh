#!/usr/bin/env bash
# Fails when a tracked C++ source differs from what clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=$(command -v clang-format-19 || command -v clang-format)
mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' | grep -v '^build/')
[ ${#sources[@]} -eq 0 ] && exit 0
"$formatter" --dry-run --Werror "${sources[@]}"
