#!/usr/bin/env bash
# The game in a real window on a virtual X server that the test starts itself: the window comes
# up, its stage animates, a click of the real pointer on a check box reaches the game, and the
# END button ends the program, which leaves its dump.
#
#   real_window_test.sh KELVANE
set -uo pipefail
kelvane=$1
work=$(mktemp -d)
cleanup() {
  kill "$game" "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

# A display of our own: Xvfb picks a free number and writes it to the pipe.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 20 number <&3 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$number" ALSOFT_DRIVERS=null

"$kelvane" --frame-clock --seed 1 --quiet --dump "$work/dump.json" \
  >"$work/game.log" 2>&1 &
game=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kelvane$' | head -n 1)
[[ -n $window ]] || fail "no game window appeared: $(cat "$work/game.log")"

# The stage animates: two pictures of it a second apart differ.
import -window "$window" -crop 672x550+180+80 +repage "$work/first.png" || fail "no screenshot"
sleep 1
import -window "$window" -crop 672x550+180+80 +repage "$work/second.png" || fail "no screenshot"
differing=$(compare -metric AE "$work/first.png" "$work/second.png" null: 2>&1)
[[ ${differing%% *} -gt 0 ]] || fail "the stage did not change in a second"

# The UFO option's check box, clicked with the real pointer, is unticked in the game; then the
# END button ends the program.
xdotool mousemove --window "$window" 940 418 click 1
sleep 0.5
xdotool mousemove --window "$window" 978 137 click 1
timeout 60 tail --pid="$game" -f /dev/null || fail "END did not end the program"
wait "$game" || fail "the game ended with status $?: $(cat "$work/game.log")"
grep -A 20 '"Check1": {' "$work/dump.json" | grep -q '"value": 0,' ||
  fail "the click on Check1 did not reach the game"
echo "passed"
