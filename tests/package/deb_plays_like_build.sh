#!/usr/bin/env bash
# The .deb holds what a Debian game should, and the game in it plays like the
# one in the build folder. Nothing is installed: cpack writes the package into
# a temporary folder and dpkg-deb unpacks it there.
#
#   deb_plays_like_build.sh CPACK CPACK_CONFIG GAME SHIM LIBC_ONLY INPUT DICE
#   deb_plays_like_build.sh CPACK CPACK_CONFIG GAME SHIM LIBC_ONLY --session LOG EXTRACT
#
# GAME is the build's executable (kovquest-words beside it is checked too),
# SHIM the tests' dice fixture
# (tests/support/scripted_rand.c as a shared object), LIBC_ONLY ON when the
# package must depend on the C library alone. INPUT holds the typed bytes and
# DICE the values rand() returns; a session file is turned into both by its
# extraction tool. Exit 77: skipped.
set -euo pipefail

cpack=$1 config=$2 game=$3 shim=$4 libc_only=$5
shift 5

for tool in dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool not found; the .deb needs it (Debian: apt install dpkg-dev)"
    exit 77
  fi
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

if [ "$1" = --session ]; then
  "$3" "$2" "$tmp/input" "$tmp/dice"
  input=$tmp/input dice=$tmp/dice
else
  input=$1 dice=$2
fi

if ! "$cpack" -G DEB --config "$config" -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log" >&2
  fail "cpack could not make the .deb"
fi
debs=("$tmp"/pkg/kovquest_*.deb)
[ -f "${debs[0]}" ] || fail "no kovquest_*.deb in cpack's output"
deb=${debs[0]}

# What the package holds.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's,^\./,/,' | sort >"$tmp/listing"
for path in /usr/games/kovquest /usr/share/man/man6/kovquest.6.gz \
  /usr/games/kovquest-words /usr/share/man/man6/kovquest-words.6.gz \
  /usr/share/doc/kovquest/copyright /usr/share/doc/kovquest/changelog.gz; do
  grep -qx "$path" "$tmp/listing" || fail "$path is not in the package:
$(cat "$tmp/listing")"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"
depends=$(dpkg-deb -f "$deb" Depends)
if [ "$libc_only" = ON ] && ! [[ "$depends" =~ ^libc6(\ \(.*\))?$ ]]; then
  fail "the package should depend on libc6 alone, not: $depends"
fi

dpkg-deb -x "$deb" "$tmp/root"
packaged=$tmp/root/usr/games/kovquest
[ -x "$packaged" ] || fail "the unpacked game is not executable"
for page in kovquest kovquest-words; do
  gzip -t "$tmp/root/usr/share/man/man6/$page.6.gz" || fail "the manual page $page.6 is not gzip"
done

# The same session through both executables. The shim is preloaded ahead of
# any sanitizer runtime, which is fine for a function that only hands out
# numbers. Anything on stderr (a preload that failed, say) fails the check.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
play() {
  LD_PRELOAD=$shim KOV_DICE=$dice "$1" <"$input" >"$2.out" 2>"$2.err"
  [ ! -s "$2.err" ] || fail "$1 wrote to stderr: $(cat "$2.err")"
}
play "$game" "$tmp/build"
play "$packaged" "$tmp/deb"
[ -s "$tmp/build.out" ] || fail "the build's game printed nothing"
cmp "$tmp/build.out" "$tmp/deb.out" || fail "the packaged game plays differently"
echo "the packaged game plays like the build's: $(wc -c <"$tmp/build.out") bytes"
# The game in words is built beside the game.
play "$(dirname "$game")/kovquest-words" "$tmp/build-words"
play "$tmp/root/usr/games/kovquest-words" "$tmp/deb-words"
[ -s "$tmp/build-words.out" ] || fail "the build's kovquest-words printed nothing"
cmp "$tmp/build-words.out" "$tmp/deb-words.out" || fail "the packaged kovquest-words plays differently"
echo "the packaged kovquest-words plays like the build's: $(wc -c <"$tmp/build-words.out") bytes"
