#!/usr/bin/env bash
# Prints the peak memory (maximum resident set size) of a headless play script, measured by
# /usr/bin/time -v, in a fresh data folder seeded from the script's NAME.data/ and NAME.clock, beside
# the test server with the switches of NAME.server as make test runs it.
#     scripts/peak-memory.sh [BUILD_DIR] [SCRIPT]
set -euo pipefail
build=${1:-build}
script=${2:-tests/play/late-game.play}
name=$(basename "$script" .play)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/data"
[ -d "${script%.play}.data" ] && cp -r "${script%.play}.data/." "$dir/data/"
clock=()
[ -f "${script%.play}.clock" ] && clock=(--device-start "$(head -n1 "${script%.play}.clock")")
server=(tools/with-server --server "$build/server/brannock-server" --certs "$build/test-certs")
[ -f "${script%.play}.server" ] && server+=(--switches "${script%.play}.server")
if ! "${server[@]}" -- /usr/bin/time -v -o "$dir/time.txt" "$build/brannock-heroes" --headless --seed 1 --data-dir "$dir/data" \
    --script "$script" "${clock[@]}" >"$dir/run.log" 2>&1; then
    echo "peak memory: $name failed; its output:" >&2
    tail -n 20 "$dir/run.log" >&2
    exit 1
fi
kb=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$dir/time.txt")
echo "peak memory of $name: ${kb} kB ($((kb / 1024)) MiB)"
