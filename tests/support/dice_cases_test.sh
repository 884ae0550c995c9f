#!/usr/bin/env bash
# The dice fixture against the shared table of dice lists: for each case, the
# values it draws (twice over, to see the cycle), or its refusal: nothing
# drawn, one line on stderr, a non-zero status.
#
#   dice_cases_test.sh PROBE FIXTURE CASES
#
# PROBE prints rand()'s draws (dice_probe), FIXTURE is scripted_rand built as
# a shared object, CASES the table (dice_cases.txt).
set -uo pipefail
probe=$1 fixture=$2 cases=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

failed=0 line=0
fail() {
  echo "FAIL line $line: $*" >&2
  failed=1
}
while IFS= read -r row || [ -n "$row" ]; do
  line=$((line + 1))
  case $row in '#'* | '') continue ;; esac
  expected=${row%% |*}
  list=${row#* |}
  list=${list# }
  # The list's escapes, as printf %b reads them; \\ first stands for itself.
  printf '%b' "$list" >"$tmp/dice"
  status=0
  if [ "$expected" = none ]; then n=3; else n=$((2 * $(wc -w <<<"$expected"))); fi
  [ "$expected" = refused ] && n=1
  KOV_DICE=$tmp/dice LD_PRELOAD=$fixture "$probe" "$n" >"$tmp/out" 2>"$tmp/err" || status=$?
  if [ "$expected" = refused ]; then
    if [ "$status" -eq 0 ] || [ -s "$tmp/out" ]; then
      fail "${list@Q} was not refused: status $status, drew $(head -c 100 "$tmp/out" | tr '\n' ' ')"
    elif [ "$(wc -l <"$tmp/err")" -ne 1 ] || ! grep -q '^scripted_rand: KOV_DICE file .*: .*' "$tmp/err"; then
      fail "${list@Q}: the refusal is not one clear line: $(cat "$tmp/err")"
    fi
    continue
  fi
  [ "$status" -eq 0 ] || fail "${list@Q} was refused (status $status): $(cat "$tmp/err")"
  [ ! -s "$tmp/err" ] || fail "${list@Q} wrote to stderr: $(cat "$tmp/err")"
  if [ "$expected" = none ]; then
    want=$'0\n0\n0'
  else
    read -ra values <<<"$expected"
    want=$(printf '%s\n' "${values[@]}" "${values[@]}")
  fi
  got=$(cat "$tmp/out")
  [ "$got" = "$want" ] || fail "${list@Q} drew ${got//$'\n'/ }, not ${want//$'\n'/ }"
done <"$cases"

# A long list is kept whole: after 70000 values the cycle starts again.
line=0
seq 1 70000 >"$tmp/dice"
got=$(KOV_DICE=$tmp/dice LD_PRELOAD=$fixture "$probe" 70001 | sed -n '69999,$p' | tr '\n' ' ')
[ "$got" = "69999 70000 1 " ] || fail "70000 values: draws 69999 to 70001 are $got"

# A file that cannot be read is refused too, before anything is drawn.
line=0
status=0
KOV_DICE=$tmp/missing LD_PRELOAD=$fixture "$probe" 1 >"$tmp/out" 2>"$tmp/err" || status=$?
if [ "$status" -eq 0 ] || [ -s "$tmp/out" ] || [ "$(wc -l <"$tmp/err")" -ne 1 ]; then
  fail "a missing KOV_DICE file: status $status, stderr $(cat "$tmp/err")"
fi

[ "$failed" -eq 0 ] && echo "the dice fixture follows every case of $cases"
exit "$failed"
