#!/usr/bin/env bash
# Plays the real client program against the real local server once, headless, until the game is up: the client
# must exit 0 and leave a PNG picture of its last frame.
# Usage: play-once.sh BUILD_FOLDER
set -euo pipefail
build=$1
work=$(mktemp -d)
server_pid=
cleanup() {
    if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

"$build/vaxel-server" </dev/null >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
for _ in $(seq 100); do
    grep -q '^ready ' "$work/server.out" && break
    kill -0 "$server_pid" 2>/dev/null || { cat "$work/server.err" >&2; echo "the server stopped" >&2; exit 1; }
    sleep 0.1
done
ready=$(grep '^ready ' "$work/server.out") || { echo "the server never said it was ready" >&2; exit 1; }
field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$ready"; }

"$build/vaxel" --headless --data-dir "$work/data" --screenshot "$work/last.png" --login-url "$(field login)" \
    --update-url "$(field update)" --translate-url "$(field translate)"

# A PNG file begins with these eight bytes.
[ "$(head -c 8 "$work/last.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || {
    echo "no PNG picture of the last frame" >&2
    exit 1
}
echo "the game came up and its last frame was saved"
