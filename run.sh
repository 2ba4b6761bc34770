#!/usr/bin/env bash
# The one play command: installs what is missing, builds the release, starts the local server, opens the client
# against it and stops the server when the client ends. Its arguments go to the client (see --help); they may
# replace what this script passes. With no display and no arguments the client runs headless until the game is
# up and saves a picture of it. The sample player's wall burns for the first half hour, so that putting out the
# fire can be tried, and a notice and a chat line come in soon after the login. The enemy's attack and scouting
# run are announced half a minute in, and a relic fight begins a minute in and every ten minutes after.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-packages.sh
cmake --preset release >/dev/null
cmake --build --preset release
build=build/release

work=$(mktemp -d)
server_pid=
stop_server() {
    if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap stop_server EXIT

"$build/vaxel-server" --wall-fire 1800 --news --warnings 30 --relic-fights </dev/null >"$work/server.out" 2>"$build/vaxel-server.log" &
server_pid=$!
for _ in $(seq 100); do
    grep -q '^ready ' "$work/server.out" && break
    if ! kill -0 "$server_pid" 2>/dev/null; then
        echo "run.sh: the local server stopped; see $build/vaxel-server.log" >&2
        exit 1
    fi
    sleep 0.1
done
ready=$(grep '^ready ' "$work/server.out") || { echo "run.sh: the local server did not start" >&2; exit 1; }
field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$ready"; }

arguments=("$@")
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display: running headless until the game is up"
    arguments=(--headless --screenshot "$PWD/$build/screenshot.png")
fi
"$build/vaxel" --login-url "$(field login)" --update-url "$(field update)" --translate-url "$(field translate)" \
    "${arguments[@]}"
