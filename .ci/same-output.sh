#!/usr/bin/env bash
# Two executables of the game print the same bytes for every session.
#
#   .ci/same-output.sh GAME_A GAME_B EXTRACT_TOOL [SESSION.log...]
#
# The sessions are tests/sessions/*.log unless given. EXTRACT_TOOL
# (kov_session_extract) turns each into its typed input and its dice; both
# executables play it with the tests' dice fixture preloaded (the build's
# kov_scripted_rand.so, beside EXTRACT_TOOL), so rand() returns the session's
# dice, and their outputs and exit statuses must match exactly.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ $# -lt 3 ]; then
  echo "usage: $0 GAME_A GAME_B EXTRACT_TOOL [SESSION.log...]" >&2
  exit 2
fi
game_a=$1 game_b=$2 extract=$3
shift 3
if [ $# -eq 0 ]; then
  shopt -s nullglob
  set -- "$root"/tests/sessions/*.log
  shopt -u nullglob
fi
if [ $# -eq 0 ]; then
  echo "no session to play: tests/sessions/*.log is empty" >&2
  exit 1
fi

fixture=$(dirname "$extract")/kov_scripted_rand.so
if [ ! -f "$fixture" ]; then
  echo "no dice fixture at $fixture: build the target kov_scripted_rand" >&2
  exit 1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# play GAME OUT: the session's input through GAME; OUT.out, OUT.err, OUT.status.
play() {
  local status=0
  LD_PRELOAD=$fixture KOV_DICE=$tmp/dice "$1" <"$tmp/input" >"$2.out" 2>"$2.err" ||
    status=$?
  echo "$status" >"$2.status"
}

differ=0
for log in "$@"; do
  name=$(basename "$log" .log)
  if ! "$extract" "$log" "$tmp/input" "$tmp/dice"; then
    echo "FAIL $name: cannot extract the session" >&2
    differ=$((differ + 1))
    continue
  fi
  play "$game_a" "$tmp/a"
  play "$game_b" "$tmp/b"
  why=""
  # Anything on stderr means the run went wrong (a preload that failed...).
  [ -s "$tmp/a.err" ] && why="GAME_A wrote to stderr: $(head -c 300 "$tmp/a.err")"
  [ -s "$tmp/b.err" ] && why="GAME_B wrote to stderr: $(head -c 300 "$tmp/b.err")"
  cmp -s "$tmp/a.status" "$tmp/b.status" ||
    why="exit status $(cat "$tmp/a.status") against $(cat "$tmp/b.status")"
  cmp -s "$tmp/a.out" "$tmp/b.out" || why="output: $(cmp "$tmp/a.out" "$tmp/b.out" 2>&1 || true)"
  if [ -n "$why" ]; then
    echo "FAIL $name: $why" >&2
    differ=$((differ + 1))
  else
    echo "same $name ($(wc -c <"$tmp/a.out") bytes)"
  fi
done
echo "$(($# - differ)) of $# sessions print the same with both executables"
[ "$differ" -eq 0 ]
